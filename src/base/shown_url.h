// URLs as they may be shown: a password stays in the requests to its host and in nothing that a
// person or a file sees.
#pragma once

#include <string>
#include <string_view>

namespace korvex {

// The URL with the password of its user information written "***" ("http://ann:***@host/").
std::string shownUrl(std::string_view url);

}  // namespace korvex
