#include <gtest/gtest.h>

#include <string>

#include "platform/codec/xml/Xml.h"

namespace {

TEST(Xml, ElementsAttributesAndTextInOrder) {
  xml::Document doc = xml::Parse(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<story id=\"s1\" kind='main'>\n"
      "  <t>  Hello &amp; welcome  </t>\n"
      "  <a n=\"1\"/>\n"
      "  <t><![CDATA[<raw>]]></t>\n"
      "  <!-- a comment -->\n"
      "  <a n=\"2\">two</a>\n"
      "</story>");
  const xml::Element& root = doc.root;
  EXPECT_EQ(root.Name(), "story");
  ASSERT_EQ(root.attributes.size(), 2u);
  EXPECT_EQ(root.attributes[0].first, "id");
  EXPECT_EQ(*root.Attribute("kind"), "main");
  EXPECT_EQ(root.Attribute("none"), nullptr);
  EXPECT_EQ(root.Text(), "");
  ASSERT_EQ(root.children.size(), 4u);
  EXPECT_EQ(root.children[0].Text(), "Hello & welcome");
  EXPECT_EQ(root.children[1].Name(), "a");
  EXPECT_EQ(root.children[2].Text(), "<raw>");
  EXPECT_EQ(root.Child("a")->Attribute("n")->c_str(), std::string("1"));
  auto as = root.Children("a");
  ASSERT_EQ(as.size(), 2u);
  EXPECT_EQ(as[1]->Text(), "two");
  EXPECT_EQ(root.Child("zzz"), nullptr);
}

TEST(Xml, NonAsciiTextSurvives) {
  xml::Document doc = xml::Parse("<t>\xE5\x8B\x87\xE8\x80\x85 &#65;</t>");
  EXPECT_EQ(doc.root.Text(), "\xE5\x8B\x87\xE8\x80\x85 A");
}

TEST(Xml, BadDocumentsAreRefused) {
  std::string deep;
  for (int i = 0; i < 200; ++i) deep += "<a>";
  for (int i = 0; i < 200; ++i) deep += "</a>";
  const std::pair<const char*, std::string> cases[] = {
      {"doctype", "<!DOCTYPE r><r/>"},
      {"entity declaration", "<!DOCTYPE r [<!ENTITY e \"boom\">]><r>&e;</r>"},
      {"external entity", "<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><r>&e;</r>"},
      {"entity outside a doctype", "<!ENTITY e \"x\"><r/>"},
      {"unclosed element", "<r><a></r>"},
      {"mismatched tags", "<r></s>"},
      {"bad attribute", "<r a=1/>"},
      {"no root", "<!-- nothing -->"},
      {"two roots", "<r/><s/>"},
      {"empty", ""},
      {"nesting beyond the limit", deep},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    EXPECT_THROW(xml::Parse(text), xml::Error);
  }
}

TEST(Xml, OversizedInputIsRefused) {
  std::string big = "<r>" + std::string(1000, 'x') + "</r>";
  EXPECT_NO_THROW(xml::Parse(big, big.size()));
  EXPECT_THROW(xml::Parse(big, big.size() - 1), xml::Error);
}

}  // namespace
