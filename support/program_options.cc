#include "support/program_options.h"

#include <cstring>

namespace vrk::support {

namespace {

struct Option {
  const char* flag;
  bool ProgramOptions::*value;
  const char* help;
};

constexpr Option kOptions[] = {
    {"--check", &ProgramOptions::check,
     "проверить набор и сказать, что сделал бы запуск; ничего не менять (0: запуск возможен, 1: нет)"},
    {"--keep-backups", &ProgramOptions::keep_backups, "оставить копии исходных файлов и после удачного запуска"},
    {"--version", &ProgramOptions::version, "версия комплекта"},
    {"--help", &ProgramOptions::help, "эта справка"},
};

bool Offered(const Option& o, bool backups) { return backups || o.value != &ProgramOptions::keep_backups; }

}  // namespace

ProgramOptions ParseProgramOptions(int argc, char** argv, bool backups) {
  ProgramOptions options;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "-h") == 0) arg = "--help";
    bool known = false;
    for (const Option& o : kOptions) {
      if (!Offered(o, backups) || std::strcmp(arg, o.flag) != 0) continue;
      options.*o.value = true;
      known = true;
    }
    if (!known && options.error.empty()) options.error = argv[i];
  }
  return options;
}

std::string ProgramUsage(const char* program, const char* what, bool backups) {
  std::string text = std::string("Использование: ") + program + " [ПАРАМЕТР]\n" + what +
                     "\nЗапускается в папке с файлами набора и работает с ними.\n\nПараметры:\n";
  for (const Option& o : kOptions) {
    if (!Offered(o, backups)) continue;
    std::string flag = o.flag;
    flag.resize(16, ' ');
    text += "  " + flag + o.help + "\n";
  }
  text += backups ? "\nКоды завершения: 0 готово, 1 набор не принят проверкой (ничего не тронуто), 2 ошибки при работе\n"
                   "(копии сохранены), 3 программа остановлена предупреждением (копии сохранены).\n"
                 : "\nКоды завершения: 0 готово, 1 не принято проверкой (ничего не тронуто), 2 ошибки при работе или\n"
                   "остановка (что не перенесено, осталось на месте; следующий запуск продолжит).\n";
  return text;
}

const char* KitVersion() { return VRK_KIT_VERSION; }

}  // namespace vrk::support
