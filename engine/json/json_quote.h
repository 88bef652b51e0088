#pragma once

#include <string>
#include <string_view>

// `text` as a JSON string literal: quotes, the escapes JSON requires, and each byte that
// starts no UTF-8 character as U+FFFD, since a strict reader rejects the whole line for it.
// The hand history and the checker's summary both write through it.
std::string JsonQuote(std::string_view text);
