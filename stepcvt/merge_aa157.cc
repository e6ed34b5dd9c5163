#include <cstring>
#include <string>
#include <vector>

#include "shell/rule_lines.h"
#include "storage/error.h"
#include "shell/rule_lines.h"
#include "storage/record.h"
#include "shell/rule_lines.h"
#include "storage/text1251.h"
#include "support/clock.h"
#include "support/copy_by_name.h"
#include "support/field_slot.h"
#include "support/misfit_count.h"
#include "stepcvt/merges.h"

namespace vrk::stepcvt {

namespace {

using support::NeedSlot;
using support::Slot;

// ConvertAA157's fields: taken from the AA157 record (field of equal name),
// made blank, and zero or no date. The rest (CODO, CODV, DSBAL, DAT, USERID,
// FS, PR1, NDOC) keep the found item's values.
constexpr const char* kFromAA157[] = {"OKPO",   "FOKPO",  "V",       "ID",     "SYSPR",    "SYSMT",    "NAMEPR",
                                      "NAMEMT", "MODEL",  "MOD",     "KOL",    "SERNUM",   "TU",       "GODVYP",
                                      "AMOSROK", "GARANT", "DOP",    "PERIODP", "PERIODOB", "SIMN",    "PINV",
                                      "CLAS",   "DIAP",   "RNR",     "OKCM",   "NAME",     "SIREESTR", "TRZ"};
constexpr const char* kBlank[] = {"STRICHKOD", "PRNAME", "OKPOV",  "STAT",    "OTS",      "INI",   "OBNAME", "PONAME",
                                  "RMNAME",    "NAMEN",  "GDE",    "MINCLI",  "KDAY",     "KSMEN", "NAMEFIN",
                                  "STSTAT",    "FIELD1", "FIELD2", "FIELD3",  "ED",       "IZN",   "VYRS",   "VYRF",
                                  "RES1",      "RES2",   "OKOF",   "NAKTP",   "NAKTV",    "CONTRACT", "NFORM", "RUDOC"};
constexpr const char* kZero[] = {"DBAL", "BALS", "\xD1" "PO" /* СPO with Cyrillic С */, "AU", "PD", "AG", "PT",
                                 "FIN",  "COD",  "DLPU"};

// Tries this many inventory numbers for one record before it counts as refused.
constexpr int kNumbersToTry = 10;

void Empty(const Slot& s, Table& t) {
  uint8_t* at = s.in(t);
  std::memset(at, s.field->type == FieldType::String ? ' ' : 0, s.field->width);
}

// The fields of ConvertAA157, found once.
struct Aa157Fields {
  std::vector<support::FieldPair> copied;
  std::vector<Slot> emptied;
  support::FieldPair regnum;
  Slot okpo, fokpo, invn, invnc;        // of AA15
  Slot from_okpo, from_fokpo, from_invn;  // of AA157

  Aa157Fields(const Table& aa15, const Table& aa157) {
    auto pair = [&](const char* to, const char* from) {
      Slot t = NeedSlot(aa15, to), f = NeedSlot(aa157, from);
      return support::PairFields(*t.field, t.offset, *f.field, f.offset);
    };
    for (const char* name : kFromAA157) copied.push_back(pair(name, name));
    regnum = pair("GOSREESTR", "REGNUM");
    for (const char* name : kBlank) emptied.push_back(NeedSlot(aa15, name));
    for (const char* name : kZero) emptied.push_back(NeedSlot(aa15, name));
    okpo = NeedSlot(aa15, "OKPO");
    fokpo = NeedSlot(aa15, "FOKPO");
    invn = NeedSlot(aa15, "INVN");
    invnc = NeedSlot(aa15, "INVNC");
    from_okpo = NeedSlot(aa157, "OKPO");
    from_fokpo = NeedSlot(aa157, "FOKPO");
    from_invn = NeedSlot(aa157, "INVN");
  }
};

// Fills the AA15 buffer, which holds the found item, from the AA157 record;
// INVN is set by the caller.
void ConvertAA157(const Aa157Fields& f, Table& aa15, const Table& aa157) {
  f.invnc.SetText(aa15, TrimRight(f.invn.Bytes(aa15)));
  for (const support::FieldPair& p : f.copied) support::CopyField(p, aa15.record(), aa157.record());
  support::CopyField(f.regnum, aa15.record(), aa157.record());
  for (const Slot& s : f.emptied) Empty(s, aa15);
}

enum class Added { kAdded, kEarlier, kRefused };

// Adds the record in the AA15 buffer under the first free inventory number
// of the AA157 record at `place`; kEarlier when a record under one of those
// numbers is this very item's, added by an earlier run.
Added AddMerged(const Aa157Fields& f, Table& aa15, KeyNo key, int64_t place) {
  const std::vector<uint8_t> image(aa15.record(), aa15.record() + aa15.record_size());
  const std::string invnc(TrimRight(f.invnc.Bytes(aa15)));
  for (int n = 0; n < kNumbersToTry; ++n) {
    std::memcpy(aa15.record(), image.data(), image.size());
    std::string number = "CVT" + std::to_string(place) + (n ? "-" + std::to_string(n) : "");
    f.invn.SetText(aa15, number);
    if (aa15.ADD() == 0) return Added::kAdded;
    if (ErrorCode() != kDuplicateKey) return Added::kRefused;
    if (aa15.GET(key) == 0 && TrimRight(f.invnc.Bytes(aa15)) == invnc) return Added::kEarlier;
  }
  return Added::kRefused;
}

// Values that did not fit: of an AA157 record, or of the item it would be
// added from. Such a record adds nothing; a later run adds it once the value
// is put right.
struct MergeMisfits {
  support::MisfitCount from, item;
};

// Adds the AA15 records of the AA157 items that AA15 holds, in one
// transaction over AA15 committed every 2000 records; 0 or the code of the
// failure that stopped it (its batch rolled back).
int AddItems(StepRun& run, Table& aa15, Table& aa157, shell::TableReport* report, MergeMisfits* misfits) {
  const Aa157Fields fields(aa15, aa157);
  aa15.OPEN(kReadWriteShared);
  int failure = LOGOUT(1, {&aa15});
  const KeyNo key = aa15.Key("KOKPOINV");
  run.SetStep(aa157.RECORDS());
  aa157.SET();
  while (failure == 0 && aa157.NEXT() == 0) {
    ++report->read;
    fields.okpo.SetText(aa15, fields.from_okpo.Bytes(aa157));
    fields.fokpo.SetText(aa15, fields.from_fokpo.Bytes(aa157));
    fields.invn.SetText(aa15, fields.from_invn.Bytes(aa157));
    if (misfits->from.Add(aa157)) {
      ++report->refused;
    } else if (aa15.GET(key) != 0) {
      ++report->dropped;
    } else if (misfits->item.Add(aa15)) {
      ++report->refused;
    } else {
      ConvertAA157(fields, aa15, aa157);
      switch (AddMerged(fields, aa15, key, report->read)) {
        case Added::kAdded: ++report->written; break;
        case Added::kEarlier: ++report->earlier; break;
        case Added::kRefused: ++report->refused; break;
      }
    }
    run.ShowProgress();
    if (run.RecCount % 2000 == 0) {
      if (COMMIT() != 0) failure = ErrorCode();
      else failure = LOGOUT(1, {&aa15});
    }
  }
  if (failure == 0 && COMMIT() != 0) failure = ErrorCode();
  if (failure != 0) ROLLBACK();
  aa15.CLOSE();
  return failure;
}

}  // namespace

void MergeAA157(StepRun& run, layouts::ProgramTables& tables, bool aa15_converted) {
  Table& aa15 = tables["AA15"];
  Table& aa157 = tables["AA157"];
  run.TableStart = support::ClockNow();
  run.StepName = FromUtf8("LPU_MT.TPS\\!AA157");
  aa157.name_variable() = run.StepName;
  aa15.name_variable() = FromUtf8("LPU_MT.TPS\\!AA15");
  const int opened = aa157.OPEN(kReadWriteShared);
  const bool aa157_there = opened != kFileNotFound;
  const std::string open_failure = std::to_string(opened) + " " + ToUtf8(ErrorTextOf(opened));
  run.Append(FromUtf8(" Конвертор AA157 !\r\n"));

  auto report = vrk::shell::TableReport::Of("LPU_MT.TPS", "AA15", "merge AA157", "LPU_MT.TPS\\!AA157");
  report.dropped_by = "no AA15 item with its OKPO, FOKPO and INVN";
  // Never into an AA15 that is not in the new layout.
  MergeMisfits misfits;
  const bool merge = aa15_converted && opened == 0;
  const int failure = merge ? AddItems(run, aa15, aa157, &report, &misfits) : 0;
  aa157.CLOSE();
  run.Elapsed = support::Elapsed(run.TableStart, support::ClockNow());
  run.LogDone();
  if (!aa15_converted && aa157_there) {
    ++run.failures;
    run.AppendLine("    LPU_MT.TPS\\!AA157 не перенесена в AA15: таблица AA15 не сконвертирована.");
  } else if (aa157_there && opened != 0) {
    // In another layout, or in use: its records stay, none reaches AA15.
    ++run.failures;
    run.AppendLine("    LPU_MT.TPS\\!AA157 не открывается: " + open_failure + "; её записи в AA15 не добавлены.");
  } else if (failure != 0) {
    ++run.failures;
    run.AppendLine("    Добавление из AA157 прервано: " + std::to_string(failure) + " " + ToUtf8(ErrorTextOf(failure)) +
                   "; следующий запуск добавит недостающие записи.");
  }
  run.LogMisfits(run.StepName, misfits.from);
  run.LogMisfits(aa15.name_variable(), misfits.item);
  const int64_t kept = misfits.from.records() + misfits.item.records();
  if (failure == 0 && kept > 0)
    run.AppendLine("    " + std::to_string(kept) +
                   " зап. AA157 не добавлены в AA15: значения не помещаются в поля (см. выше); записи остались в "
                   "AA157.");
  if (failure == 0 && report.refused > kept) {
    ++run.failures;
    run.AppendLine("    " + std::to_string(report.refused - kept) +
                   " зап. AA157 не добавлены в AA15: все номера CVT для них заняты; записи остались в AA157.");
  }
  if (report.refused > 0) report.kept_in = "LPU_MT.TPS\\!AA157";
  if (aa15_converted && (merge || !aa157_there) && failure == 0) {
    run.report.Add(report);
    run.Append(shell::RuleLines(report));
  }
  run.ResetProgress();
}


}  // namespace vrk::stepcvt
