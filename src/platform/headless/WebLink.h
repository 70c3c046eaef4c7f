#pragma once
#include <string>

// True for an absolute http or https link that is safe to hand to a browser:
// the scheme (any case) followed by "://" and a host, no blanks or control
// characters. Everything else (file:, javascript:, intent:, relative paths)
// is refused.
bool IsWebLink(const std::string& url);
