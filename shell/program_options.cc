/*
 * Parses the command line against one table of flags, each bound to a bool of ProgramOptions, and
 * prints the usage from the same table, so parsing and help agree. AnswerWithoutRun is meant to
 * follow parsing, before any file work: an unknown argument wins over --help, which wins over
 * --version. Flags marked in-place-only are neither accepted nor listed for other programs.
 */
#include "shell/program_options.h"

#include <cstdio>
#include <cstring>

namespace vrk::shell {

namespace {

struct Option {
  const char* flag;
  // A pointer to member: the parser sets options.*value, so a new flag needs only a row here and a
  // field in ProgramOptions.
  bool ProgramOptions::*value;
  const char* help;
  // True only for --no-backup; for a kWithBackups program that flag counts as unknown.
  bool in_place_only = false;
};

constexpr Option kOptions[] = {
    {"--check", &ProgramOptions::check,
     "проверить набор и сказать, что сделал бы запуск; ничего не менять (0: запуск возможен, 1: нет)"},
    {"--keep-backups", &ProgramOptions::keep_backups, "оставить копии исходных файлов и после удачного запуска"},
    {"--no-backup", &ProgramOptions::no_backup, "не делать копий исходных файлов (копии есть у вас)", true},
    {"--restore", &ProgramOptions::restore,
     "вернуть исходные файлы из копий последнего незавершённого запуска; ничего не переводить"},
    {"--console", &ProgramOptions::console, "работать в консоли, без окна"},
    {"--version", &ProgramOptions::version, "версия комплекта"},
    {"--help", &ProgramOptions::help, "эта справка"},
};

}  // namespace

ProgramOptions ParseProgramOptions(int argc, char** argv, ChangesSet how) {
  ProgramOptions options;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    // -h is the only short alias; it is rewritten before the table lookup.
    if (std::strcmp(arg, "-h") == 0) arg = "--help";
    bool known = false;
    for (const Option& o : kOptions) {
      if (std::strcmp(arg, o.flag) != 0 || (o.in_place_only && how != ChangesSet::kInPlace)) continue;
      options.*o.value = true;
      known = true;
    }
    // Only the first argument not understood is kept, so the error names exactly one.
    if (!known && !options.unknown) options.unknown = argv[i];
  }
  return options;
}

std::string ProgramUsage(const char* program, const char* what, ChangesSet how) {
  std::string text = std::string("Использование: ") + program + " [ПАРАМЕТР]\n" + what +
                     "\nЗапускается в папке с файлами набора и работает с ними.\n\nПараметры:\n";
  for (const Option& o : kOptions) {
    if (o.in_place_only && how != ChangesSet::kInPlace) continue;
    std::string flag = o.flag;
    // Pads the flag to 16 columns so the help texts line up; the longest flag here,
    // --keep-backups, has 14.
    flag.resize(16, ' ');
    text += "  " + flag + o.help + "\n";
  }
  if (how == ChangesSet::kInPlace)
    text += "\nПеред первым изменением файлы копируются под имена LPU_MT.OLD, REG_MT.OLD (или .o01 ... , если эти\n"
            "заняты); копии удаляются после удачного запуска и остаются, если запуск не удался.\n"
            "\nКоды завершения: 0 готово, 1 не принято проверкой (ничего не тронуто), 2 ошибки при работе или\n"
            "остановка (что не перенесено, осталось на месте; копии сохранены; следующий запуск продолжит).\n"
            "--restore: 0 файлы возвращены или возвращать нечего, 1 вернуть нельзя (ничего не тронуто).\n";
  else
    text += "\nКоды завершения: 0 готово, 1 набор не принят проверкой (ничего не тронуто), 2 ошибки при работе\n"
            "(копии сохранены), 3 программа остановлена предупреждением (копии сохранены).\n"
            "--restore: 0 файлы возвращены или возвращать нечего, 1 вернуть нельзя (ничего не тронуто).\n";
  return text;
}

std::optional<int> AnswerWithoutRun(const ProgramOptions& options, const char* program, const char* what,
                                    ChangesSet how) {
  if (options.unknown) {
    // An empty argument would print nothing after the colon, so it is shown as a quoted empty
    // string.
    const std::string shown = options.unknown->empty() ? "\"\" (пустой)" : *options.unknown;
    std::fprintf(stderr, "%s: неизвестный параметр: %s\n\n%s", program, shown.c_str(),
                 ProgramUsage(program, what, how).c_str());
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

// VRK_KIT_VERSION is a macro that must be defined when this file is compiled.
const char* KitVersion() { return VRK_KIT_VERSION; }

}  // namespace vrk::shell
