// Texts with places for values: each "{}" of a message takes the next value,
// so that a table of messages can hold whole sentences.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace vrk::support {

// The text with each "{}" replaced by the next value; a "{}" without a value
// left stays as it is.
std::string FillText(std::string_view text, std::initializer_list<std::string> values);

}  // namespace vrk::support
