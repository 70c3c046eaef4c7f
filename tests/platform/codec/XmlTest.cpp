/*
 * Feeds literal documents to xml::Parse and checks either the tree it returns or the xml::Error it
 * throws. Accepted input covers attributes, trimmed text, CDATA and character references; refused
 * input covers doctypes, broken nesting, bad references and limits on depth and size. No state
 * passes between the tests, and text is compared as UTF-8 bytes.
 */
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
  // The whitespace between the children does not count as text of the root.
  EXPECT_EQ(root.Text(), "");
  ASSERT_EQ(root.children.size(), 4u);
  EXPECT_EQ(root.children[0].Text(), "Hello & welcome");
  EXPECT_EQ(root.children[1].Name(), "a");
  EXPECT_EQ(root.children[2].Text(), "<raw>");
  // The std::string on the right makes this compare contents, not two pointers.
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

TEST(Xml, ReferencesDecodeToUtf8AtTheEdgesOfTheRange) {
  xml::Document doc = xml::Parse(
      "<r a='&lt;&#x7F;&#128;&#xFFFD;&#x10FFFF;&quot;' b=\"&apos;&#xd7ff;&#xE000;\">&gt;&#x41;&amp;&#1;&#0000065;</r>");
  EXPECT_EQ(*doc.root.Attribute("a"), "<\x7F\xC2\x80\xEF\xBF\xBD\xF4\x8F\xBF\xBF\"");
  // U+D7FF and U+E000 are the neighbours of the surrogate range, whose ends 0xD800 and 57343
  // (0xDFFF) are refused below.
  EXPECT_EQ(*doc.root.Attribute("b"), "'\xED\x9F\xBF\xEE\x80\x80");
  // The literal is split because "\x01A" would be read as the one byte 0x1A.
  EXPECT_EQ(doc.root.Text(), ">A&\x01" "A");
}

TEST(Xml, BadDocumentsAreRefused) {
  // The tags balance, so only the depth of 200 can make this document fail.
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
      {"reference to 0", "<r>&#0;</r>"},
      {"reference to a surrogate", "<r>&#xD800;</r>"},
      {"reference to a low surrogate in an attribute", "<r a='&#57343;'/>"},
      {"reference above 0x10FFFF", "<r>&#x110000;</r>"},
      {"reference with an upper-case x", "<r>&#X41;</r>"},
      {"reference with many digits beyond the range", "<r>&#99999999999999999999;</r>"},
      {"reference without digits", "<r>&#x;</r>"},
      {"undeclared entity", "<r>&nbsp;</r>"},
      {"undeclared entity in an attribute", "<r a='&e;'/>"},
      {"bare ampersand", "<r>a & b</r>"},
      {"duplicated attribute", "<r a='1' b='2' a='3'/>"},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    EXPECT_THROW(xml::Parse(text), xml::Error);
  }
}

TEST(Xml, OversizedInputIsRefused) {
  std::string big = "<r>" + std::string(1000, 'x') + "</r>";
  // The limit is inclusive: the text is 3 + 1000 + 4 = 1007 bytes, so 1007 passes and 1006 throws.
  EXPECT_NO_THROW(xml::Parse(big, big.size()));
  EXPECT_THROW(xml::Parse(big, big.size() - 1), xml::Error);
}

}  // namespace
