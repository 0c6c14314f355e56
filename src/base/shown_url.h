// URLs as they may be shown: a password stays in the requests to its host and in nothing that a
// person or a file sees.
#pragma once

#include <string>
#include <string_view>

namespace korvex {

// The URL with the password of its user information written "***" ("http://ann:***@host/"), and
// every byte that is not UTF-8 percent-encoded, as browsers encode it: outputs stay valid UTF-8.
std::string shownUrl(std::string_view url);

// A value of the user's or a page's as a message may show it: its password masked and bytes
// that are not UTF-8 encoded as above, control characters written \xNN, cut to `most` bytes with
// "..." after it.
inline constexpr size_t kShownValueBytes = 120;
std::string shownValue(std::string_view value, size_t most = kShownValueBytes);

}  // namespace korvex
