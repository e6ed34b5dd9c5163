// Every table declaration of the kit's five programs, as static data.
//
// A layout used by several declarations is written once and pointed to by
// each of them; labels and prefixes stay each declaration's own.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "storage/declaration.h"

namespace vrk::layouts {

enum class Program { Vrkcvt191, Stepcvt15, Stepcvt172, Stepcvt16, Convert };

inline constexpr Program kAllPrograms[] = {Program::Vrkcvt191, Program::Stepcvt15,
                                           Program::Stepcvt172, Program::Stepcvt16,
                                           Program::Convert};

std::string_view ProgramName(Program program);
std::optional<Program> ProgramByName(std::string_view name);

// The declarations of a program in its own order: for vrkcvt191 the 212
// application tables in registry order followed by the nine work tables.
std::span<const Declaration> Declarations(Program program);

// By label, letter case ignored; nullptr when the program has none.
const Declaration* FindDeclaration(Program program, std::string_view label);

}  // namespace vrk::layouts
