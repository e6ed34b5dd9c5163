// The log texts of the step converters beyond the lines every converter has
// always written (those are in step_run.cc): a set that is not all there,
// what was done about an earlier, interrupted run and about records that a
// new table did not take. UTF-8;
// "{}" stands for a value, in order.
#pragma once

#include "support/fill_text.h"

namespace vrk::stepcvt::texts {

// The start checks: a file of the set is not in the folder.
inline constexpr const char* kNoFile = "Не вижу файл {}";
inline constexpr const char* kUpperCaseNames =
    "В папке есть {}: имена файлов набора пишутся заглавными буквами. Переименуйте его в {} и запустите конвертор снова.";

// Before the table's name.
inline constexpr const char* kResumed = "Конвертация {} была прервана: в {} осталось {} зап., перенос продолжен.";
inline constexpr const char* kRetried = "В {} ждут {} зап. таблицы {}, не принятых прежде: пробую перенести снова.";
inline constexpr const char* kScratchSetAside =
    "В {} остались записи прерванной конвертации {}: таблица переименована в {}, перенос продолжится в свой черёд.";
// After the table's name.
inline constexpr const char* kScratchTaken = " Таблица {} уже есть в файле: конвертация не начата, таблица не тронута";
inline constexpr const char* kRenameFailed = " Не удалось переименовать таблицу в {}: {} {}; таблица не тронута";
inline constexpr const char* kCreateFailed = " Не удалось создать таблицу в новом формате: {} {}; таблица возвращена на место";
inline constexpr const char* kCompanionFailed = " Таблица {} не открывается: {} {}; таблица не тронута";
inline constexpr const char* kNotNewLayout = " Таблица не в новом формате ({} {}): перенос из {} не начат";
inline constexpr const char* kOpenFailed = " Не удалось открыть {}: {} {}; записи остались в {}";
inline constexpr const char* kMoveStopped = " Перенос прерван: {} {}; {} зап. остались в {}, следующий запуск продолжит";
// On a line of their own, after the table's line.
inline constexpr const char* kKept = "    {} зап. не приняты новой таблицей (совпадение ключа) и оставлены в {}";
inline constexpr const char* kMisfitsKept = "    {} зап. со значениями, которые не помещаются в поля, оставлены без изменений в {}";
inline constexpr const char* kRemoveFailed = "    Не удалось удалить пустую таблицу {}: {} {}";

// The register step of stepcvt15.
inline constexpr const char* kRegisterAddFailed = "ТАБЕЛЬ F11: запись R={} T={} не добавлена: ошибка {} {}; она оставлена в REG_MT.TPS\\!E11";
inline constexpr const char* kRegisterStopped = "ТАБЕЛЬ: перенос прерван: {} {}; таблицы регистра не тронуты, следующий запуск сделает всё заново";
inline constexpr const char* kRegisterKept = "    {} зап. не перенесены и оставлены в {} ({})";
inline constexpr const char* kRegisterOldFailed = "    {} не открывается: {} {}; её записи не перенесены, таблица не тронута";
inline constexpr const char* kRegisterLeft = "    В {} осталось {} зап., не перенесённых прежним запуском";
inline constexpr const char* kBaseTaken = "Спросить, где BASE_MT.TPS, некого (ввод не с терминала): взят файл из рабочей папки {}";
inline constexpr const char* kRegisterNotConverted =
    "Таблицы регистра (REG_MT.TPS\\!E11, E12, E13) не сконвертированы. Чтобы сконвертировать их, запустите stepcvt15 "
    "снова и укажите BASE_MT.TPS (без терминала программа берёт BASE_MT.TPS из рабочей папки); готовые таблицы она "
    "не тронет.";
inline constexpr const char* kBaseNotAsked = "Спросить, где BASE_MT.TPS, некого (ввод не с терминала), а в рабочей папке его нет: таблицы регистра не тронуты";

using support::FillText;

}  // namespace vrk::stepcvt::texts
