/*
 * Checks the URL query helpers against tables of input and exact output: percent encoding first,
 * then whole queries built from key and value pairs, then a query joined to a URL that may already
 * carry one. The last test sorts URLs into fetchable and refused, and wants a reason for a
 * refusal. The tests share no state, so their order does not matter.
 */
#include "platform/net/UrlQuery.h"

#include <gtest/gtest.h>

namespace {

TEST(NetQuery, PercentEncodesEverythingButUnreservedBytes) {
  struct Case {
    std::string text;
    std::string encoded;
  };
  // The row with a NUL gives its length, 3, because a std::string built from the bare literal
  // would end after "a".
  const Case cases[] = {
      {"a b", "a%20b"},
      {"&", "%26"},
      {"=", "%3D"},
      {"+", "%2B"},
      {"%", "%25"},
      {"?#/", "%3F%23%2F"},
      {"../", "..%2F"},
      {"\xC3\xA9", "%C3%A9"},          // e acute in UTF-8
      {"\xE4\xB8\xAD", "%E4%B8%AD"},  // a CJK character
      {std::string("a\0b", 3), "a%00b"},
      {"AZaz09-._~", "AZaz09-._~"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(net::PercentEncode(c.text), c.encoded) << "for \"" << c.text << "\"";
  }
}

TEST(NetQuery, BuildsQueryWithKeysAndValuesEncoded) {
  EXPECT_EQ(net::BuildQuery({{"k y", "v&w"}, {"x=", "+"}, {"id", "42"}}), "k%20y=v%26w&x%3D=%2B&id=42");
  EXPECT_EQ(net::BuildQuery({{"empty", ""}}), "empty=");
  EXPECT_EQ(net::BuildQuery({}), "");
}

TEST(NetQuery, AppendsQueryWhereTheUrlNeedsIt) {
  struct Case {
    std::string url;
    std::string expected;
  };
  const QueryParams q = {{"a", "1"}};
  // The separator depends on the URL: "?" without a query, "&" after "x=2", nothing after a
  // trailing "?" or "&". A fragment stays last.
  const Case cases[] = {
      {"http://h/p", "http://h/p?a=1"},
      {"http://h/p?x=2", "http://h/p?x=2&a=1"},
      {"http://h/p?", "http://h/p?a=1"},
      {"http://h/p?x=2&", "http://h/p?x=2&a=1"},
      {"http://h/p#top", "http://h/p?a=1#top"},
  };
  for (const Case& c : cases) EXPECT_EQ(net::AppendQuery(c.url, q), c.expected) << c.url;
  EXPECT_EQ(net::AppendQuery("http://h/p", {}), "http://h/p");
}

TEST(NetQuery, OnlyHttpAndHttpsUrlsAreFetchable) {
  const std::string accepted[] = {"http://h/", "https://h/x?y=1", "HTTP://h", "HttpS://127.0.0.1:8080/a"};
  const std::string refused[] = {"ftp://h/",        "file:///etc/passwd", "javascript:alert(1)", "",
                                 "http:/h",         "http://",            "https:///path",       "gopher://h/",
                                 "data:text/plain,x", "  http://h/",       "httpx://h/"};
  std::string reason;
  for (const std::string& url : accepted) EXPECT_TRUE(net::IsFetchableUrl(url, &reason)) << url;
  for (const std::string& url : refused) {
    // Cleared for each URL, or a reason left by an earlier refusal would satisfy the check below.
    reason.clear();
    EXPECT_FALSE(net::IsFetchableUrl(url, &reason)) << url;
    EXPECT_FALSE(reason.empty()) << url;
  }
}

}  // namespace
