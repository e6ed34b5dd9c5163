/*
 * Parses the command line against a fixed table of flags, each naming through a member pointer the
 * ProgramOptions bool it sets, and builds the usage text from that same table. AnswerWithoutRun
 * then checks, in order, an unknown argument, help and version, and says whether to exit at once
 * and with which status. nullopt means the run goes ahead. Flags marked backups_only are neither
 * accepted nor listed when changes are made in place.
 */
#include "support/program_options.h"

#include <cstdio>
#include <cstring>

namespace vrk::support {

namespace {

struct Option {
  const char* flag;
  // A pointer to member, so one loop can set any flag's field.
  bool ProgramOptions::*value;
  const char* help;
  // When true, the flag counts as unknown under ChangesSet::kInPlace.
  bool backups_only = false;
};

constexpr Option kOptions[] = {
    {"--check", &ProgramOptions::check,
     "проверить набор и сказать, что сделал бы запуск; ничего не менять (0: запуск возможен, 1: нет)"},
    {"--keep-backups", &ProgramOptions::keep_backups, "оставить копии исходных файлов и после удачного запуска", true},
    {"--version", &ProgramOptions::version, "версия комплекта"},
    {"--help", &ProgramOptions::help, "эта справка"},
};

}  // namespace

ProgramOptions ParseProgramOptions(int argc, char** argv, ChangesSet how) {
  ProgramOptions options;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    // -h is the only short alias.
    if (std::strcmp(arg, "-h") == 0) arg = "--help";
    bool known = false;
    for (const Option& o : kOptions) {
      // A repeated flag just sets its field to true again.
      if (std::strcmp(arg, o.flag) != 0 || (o.backups_only && how == ChangesSet::kInPlace)) continue;
      options.*o.value = true;
      known = true;
    }
    // Only the first unrecognised argument is kept; flags recognised later are still set.
    if (!known && !options.unknown) options.unknown = argv[i];
  }
  return options;
}

std::string ProgramUsage(const char* program, const char* what, ChangesSet how) {
  std::string text = std::string("Использование: ") + program + " [ПАРАМЕТР]\n" + what +
                     "\nЗапускается в папке с файлами набора и работает с ними.\n\nПараметры:\n";
  for (const Option& o : kOptions) {
    if (o.backups_only && how == ChangesSet::kInPlace) continue;
    std::string flag = o.flag;
    // Pads the flag to 16 columns so the help texts line up; a longer flag would be cut.
    flag.resize(16, ' ');
    text += "  " + flag + o.help + "\n";
  }
  if (how == ChangesSet::kInPlace)
    text += "\nКоды завершения: 0 готово, 1 не принято проверкой (ничего не тронуто), 2 ошибки при работе или\n"
            "остановка (что не перенесено, осталось на месте; следующий запуск продолжит).\n";
  else
    text += "\nКоды завершения: 0 готово, 1 набор не принят проверкой (ничего не тронуто), 2 ошибки при работе\n"
            "(копии сохранены), 3 программа остановлена предупреждением (копии сохранены).\n";
  return text;
}

std::optional<int> AnswerWithoutRun(const ProgramOptions& options, const char* program, const char* what,
                                    ChangesSet how) {
  if (options.unknown) {
    // An empty argument would print as nothing, so it is named in words.
    const std::string shown = options.unknown->empty() ? "\"\" (пустой)" : *options.unknown;
    std::fprintf(stderr, "%s: неизвестный параметр: %s\n\n%s", program, shown.c_str(),
                 ProgramUsage(program, what, how).c_str());
    // An unknown argument wins over --help or --version given with it: status 2, with the usage on
    // stderr.
    return 2;
  }
  if (options.help) {
    std::fputs(ProgramUsage(program, what, how).c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%s %s\n", program, KitVersion());
    return 0;
  }
  return std::nullopt;
}

const char* KitVersion() { return VRK_KIT_VERSION; }

}  // namespace vrk::support
