#pragma once
#include <string>

// Text-input helpers on UTF-8 text, counting characters, not bytes.
// At most `max_chars` characters of `text` (no cap when max_chars <= 0).
std::string CapUtf8(const std::string& text, int max_chars);
int CountUtf8(const std::string& text);
// Drops the last character.
void PopUtf8(std::string& text);
