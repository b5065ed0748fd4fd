// The optional argument of an operation sent by name to an object.
#pragma once
#include <string>
#include <variant>

namespace zr {

using MessageArg = std::variant<std::monostate, int, float, bool, std::string>;

}  // namespace zr
