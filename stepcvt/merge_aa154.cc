/*
 * Moves the records of the old LPU_MT.TPS\!AA154 into AA156 as fault periods. Each AA154 record is
 * deleted once its AA156 record is added, so what is left in AA154 is exactly what did not move.
 * BuildPeriod fills the AA156 buffer from the current AA154 record, through the field slots that
 * Aa154Fields finds once. MergeAA154 runs the move in a transaction committed every 2000 records,
 * reports the counts, and removes AA154 when it is empty. Records left behind count as a failure
 * and are kept aside.
 */
#include <string>

#include "storage/error.h"
#include "storage/text1251.h"
#include "support/copy_by_name.h"
#include "support/field_slot.h"
#include "support/file_error_texts.h"
#include "support/misfit_count.h"
#include "stepcvt/merges.h"
#include "stepcvt/read_all.h"

namespace vrk::stepcvt {

namespace {

using support::NeedSlot;
using support::Slot;

struct Aa154Fields {
  Slot okpo, fokpo, invn, dn, rnr, ini, comm;    // of AA154
  Slot to_okpo, to_fokpo, to_invn, dt, nsm, to_rnr, to_ini, prichina;  // of AA156
  support::FieldPair dn_to_dt;

  // NeedSlot is called for every named field. dn_to_dt pairs AA154's DN with AA156's DT, so that
  // CopyField carries the date across.
  Aa154Fields(const Table& aa156, const Table& aa154)
      : okpo(NeedSlot(aa154, "OKPO")), fokpo(NeedSlot(aa154, "FOKPO")), invn(NeedSlot(aa154, "INVN")),
        dn(NeedSlot(aa154, "DN")), rnr(NeedSlot(aa154, "RNR")), ini(NeedSlot(aa154, "INI")),
        comm(NeedSlot(aa154, "COMM")), to_okpo(NeedSlot(aa156, "OKPO")), to_fokpo(NeedSlot(aa156, "FOKPO")),
        to_invn(NeedSlot(aa156, "INVN")), dt(NeedSlot(aa156, "DT")), nsm(NeedSlot(aa156, "NSM")),
        to_rnr(NeedSlot(aa156, "RNR")), to_ini(NeedSlot(aa156, "INI")), prichina(NeedSlot(aa156, "PRICHINA")),
        dn_to_dt(support::PairFields(*dt.field, dt.offset, *dn.field, dn.offset)) {}
};

// The AA156 record of an AA154 record: the fault's period from its start,
// with its reason; a record marked out of order (RNR 1) is "Неисправно" with
// INI 5, one marked as inventoried (INI 1) has INI 0.
void BuildPeriod(const Aa154Fields& f, Table& aa156, const Table& aa154) {
  // Clearing the buffer keeps fields not set here from carrying values over from the previous
  // period.
  aa156.Clear();
  f.to_okpo.SetText(aa156, f.okpo.Bytes(aa154));
  f.to_fokpo.SetText(aa156, f.fokpo.Bytes(aa154));
  f.to_invn.SetText(aa156, f.invn.Bytes(aa154));
  support::CopyField(f.dn_to_dt, aa156.record(), aa154.record());
  f.nsm.SetInteger(aa156, 1);
  f.prichina.SetText(aa156, f.comm.Empty(aa154) ? FromUtf8("Неизвестна") : std::string(f.comm.Bytes(aa154)));
  // RNR is tested before INI. A record with both RNR 1 and INI 1 therefore ends with INI 0, but
  // keeps "Неисправно" as its reason.
  if (support::LeadingNumber(f.rnr.Bytes(aa154)) == 1) {
    f.to_rnr.SetText(aa156, "1");
    f.to_ini.SetInteger(aa156, 5);
    f.prichina.SetText(aa156, FromUtf8("Неисправно"));
  }
  if (support::LeadingNumber(f.ini.Bytes(aa154)) == 1) {
    f.to_rnr.SetText(aa156, "1");
    f.to_ini.SetInteger(aa156, 0);
  }
}

}  // namespace

void MergeAA154(StepRun& run, layouts::ProgramTables& tables) {
  Table& aa156 = tables["AA156"];
  Table& aa154 = tables["AA154"];
  aa156.name_variable() = FromUtf8("LPU_MT.TPS\\!AA156");
  aa154.name_variable() = FromUtf8("LPU_MT.TPS\\!AA154");
  // AA156's result is kept but tested only after AA154's, because a missing AA154 means nothing to
  // merge and no failure, even when AA156 would not open.
  const int into = aa156.OPEN(kReadWriteShared);
  if (aa154.OPEN(kReadWriteShared) != 0) {
    aa156.CLOSE();
    aa154.CLOSE();
    return;  // no AA154: nothing to merge
  }
  // Counted before anything moves, this is the report's read figure.
  const int64_t held = aa154.RECORDS();
  if (into != 0) {
    const std::string why = std::to_string(into) + " " + ToUtf8(ErrorTextOf(into));
    aa156.CLOSE();
    aa154.CLOSE();
    ++run.failures;
    run.kept_aside = true;
    run.AppendLine("LPU_MT.TPS\\!AA154 оставлена (" + std::to_string(held) +
                   " зап.): таблица AA156 не открывается в новом формате (" + why + ").");
    return;
  }

  const Aa154Fields fields(aa156, aa154);
  const int64_t before = aa156.RECORDS();
  bool refused = false;
  support::MisfitCount misfits;  // records with a value that did not fit: they stay in AA154
  int moved = 0;
  // The transaction spans both tables, so each ADD into AA156 and the DELETE from AA154 that
  // follows it commit or roll back together.
  int failure = LOGOUT(1, {&aa156, &aa154});
  // Key order, as the periods have always been added; then the records that
  // key leaves out (all its fields empty).
  if (failure == 0) {
    ReadByKeyThenRest(aa154, aa154.Key("KOKPOIN"), [&] {
      // A record with a value that does not fit is skipped, and the reading goes on (true); the
      // record stays in AA154.
      if (misfits.Add(aa154)) return true;
      BuildPeriod(fields, aa156, aa154);
      if (aa156.ADD() == 0) {
        if (aa154.DELETE() != 0) failure = ErrorCode();
      } else if (ErrorCode() == kDuplicateKey) {
        refused = true;
      } else {
        failure = ErrorCode();
      }
      // moved counts every record that reached ADD without a failure, refused ones included. Every
      // 2000th record commits the batch and opens a new one, so a later failure rolls back only
      // the current batch.
      if (failure == 0 && ++moved % 2000 == 0) {
        if (COMMIT() != 0) failure = ErrorCode();
        else failure = LOGOUT(1, {&aa156, &aa154});
      }
      return failure == 0;
    });
  }
  if (failure == 0 && COMMIT() != 0) failure = ErrorCode();
  // A rollback undoes the batch's adds and deletes alike, so those records remain in AA154 and
  // none of them is duplicated in AA156.
  if (failure != 0) ROLLBACK();
  auto report = vrk::shell::TableReport::Of("LPU_MT.TPS", "AA156", "merge AA154", "LPU_MT.TPS\\!AA154");
  report.read = held;
  // written is AA156's growth, and refused is whatever AA154 still holds: duplicates, misfits and
  // rolled-back records alike. For example, 100 held and 95 moved give read 100, written 95 and
  // refused 5, which reconciles.
  report.written = aa156.RECORDS() - before;
  const int64_t left = aa154.RECORDS();
  report.refused = left;
  aa156.CLOSE();
  aa154.CLOSE();
  run.LogMisfits(aa154.name_variable(), misfits);
  // An emptied AA154 is removed; if the removal fails, that counts as a failure, though every
  // record has already reached AA156.
  if (left == 0) {
    if (aa154.REMOVE() != 0) {
      ++run.failures;
      run.AppendLine("Не удалось удалить пустую таблицу LPU_MT.TPS\\!AA154: " + std::to_string(ErrorCode()) + " " +
                     ToUtf8(support::OperatorErrorText()));
    }
  } else {
    ++run.failures;
    run.kept_aside = true;
    report.kept_in = "LPU_MT.TPS\\!AA154";
    if (failure != 0)
      run.AppendLine("Перенос LPU_MT.TPS\\!AA154 в AA156 прерван: " + std::to_string(failure) + " " +
                     ToUtf8(ErrorTextOf(failure)) + ".");
    // Lists the reasons that were seen. A duplicate and a misfit give "(совпадение ключа; значения
    // не помещаются в поля)"; an interruption alone leaves no parentheses.
    std::string why;
    if (refused) why = "совпадение ключа";
    if (misfits.records() > 0) why += std::string(why.empty() ? "" : "; ") + "значения не помещаются в поля";
    run.AppendLine("LPU_MT.TPS\\!AA154 оставлена: " + std::to_string(left) + " зап. не перенесены в AA156" +
                   (why.empty() ? "" : " (" + why + ")") + ".");
  }
  // Added whenever AA154 opened, whatever the move's outcome.
  run.report.Add(report);
}

}  // namespace vrk::stepcvt
