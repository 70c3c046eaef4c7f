#pragma once
#include <string>
#include <string_view>

#include "platform/api/Net.h"

// Query strings are built here and only here, so no caller can forget to
// encode a value that holds "&", "=" or "#".
namespace net {

// Every byte except the unreserved ones (A-Z a-z 0-9 - . _ ~) becomes %XX;
// a space is "%20" and "+" is "%2B", so no server reads "+" as a space.
std::string PercentEncode(std::string_view text);

// "k1=v1&k2=v2" with every key and value encoded.
std::string BuildQuery(const QueryParams& query);

// The URL with the query added ("?" or "&" as the URL needs), before any fragment.
std::string AppendQuery(const std::string& url, const QueryParams& query);

// Only http:// and https:// URLs with a host part are fetched; the reason
// names what was refused.
bool IsFetchableUrl(const std::string& url, std::string* reason);

}  // namespace net
