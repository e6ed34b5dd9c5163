// stepcvt15 on sample 1.5 sets, run as an operator runs it (the console,
// no terminal, BASE_MT.TPS in the folder): the log line by line, what each
// rule makes of its table, the register rebuilt from the reference base, a
// second run, a 1.6 register, a missing reference base, tables the run
// must not touch, and the chain on to 1.7 with stepcvt16.
#include <algorithm>
#include <cctype>
#include <regex>
#include <set>

#include "tests/stepcvt/step_fixture.h"

namespace vrk::testing {
namespace {

using nlohmann::json;

const char* const kRebuilt[] = {"LPU_MT.TPS\\!AA1",   "LPU_MT.TPS\\!AA11",  "LPU_MT.TPS\\!AA12",
                                "LPU_MT.TPS\\!AA15",  "LPU_MT.TPS\\!AA150", "LPU_MT.TPS\\!AA151",
                                "LPU_MT.TPS\\!AA152", "LPU_MT.TPS\\!AA153", "LPU_MT.TPS\\!AA154",
                                "LPU_MT.TPS\\!AA155", "LPU_MT.TPS\\!AA156", "LPU_MT.TPS\\!AA16",
                                "LPU_MT.TPS\\!AA18",  "LPU_MT.TPS\\!AA3",   "REG_MT.TPS\\!AA_RO1"};

// The lines of the register step when the sample's reference base is taken
// from the folder, `dir` standing for the folder.
std::vector<std::string> RegisterLines(const std::string& dir) {
  const std::string base = dir + "/BASE_MT.TPS";
  return {
      "== Наидите справочники BASE_MT.TPS ==",
      "Файлы:  TPS (BASE_MT.TPS)",
      "Ответ: " + base + " (ввод не с терминала)",
      "Спросить, где BASE_MT.TPS, некого (ввод не с терминала): взят файл из рабочей папки " + base,
      "Ok ! ТАБЕЛЬ",
      "    1 зап. не перенесены и оставлены в REG_MT.TPS\\!E11 (нет записи в справочниках BASE_MT.TPS: 1)",
      "    1 зап. не перенесены и оставлены в REG_MT.TPS\\!E12 (нет записи в справочниках BASE_MT.TPS: 1)",
      "    3 зап. не перенесены и оставлены в REG_MT.TPS\\!E13 (нет записи в справочниках BASE_MT.TPS: 2, нет "
      "раздела в F12: 1)",
  };
}

// The log up to its summary: the lines of the steps.
std::vector<std::string> Steps(std::vector<std::string> log) {
  auto summary = std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.starts_with("Итог: "); });
  EXPECT_NE(summary, log.end()) << ::testing::PrintToString(log);
  log.erase(summary, log.end());
  return log;
}

class Stepcvt15Test : public StepSet {
 protected:
  json Find(const std::vector<json>& records, const std::function<bool(const json&)>& match) {
    auto it = std::find_if(records.begin(), records.end(), match);
    return it == records.end() ? json() : *it;
  }
};

TEST_F(Stepcvt15Test, SampleConvertsEveryTableAndTheRegisterAndASecondRunFindsItDone) {
  Sample("1.5");
  const std::vector<json> aa11 = Dump("LPU_MT.TPS", "AA11"), aa12 = Dump("LPU_MT.TPS", "AA12");
  const std::vector<json> aa15 = Dump("LPU_MT.TPS", "AA15"), aa1 = Dump("LPU_MT.TPS", "AA1");
  const std::map<std::string, int64_t> lpu = Counts("LPU_MT.TPS");

  std::vector<std::string> expected;
  for (const char* t : kRebuilt) expected.push_back(std::string("Ok ! ") + t);
  for (const std::string& l : RegisterLines(dir.path().string())) expected.push_back(l);
  EXPECT_EQ(Steps(Run("stepcvt15")), expected);
  EXPECT_EQ(status, 2) << "records wait in the register's old tables";

  // Step 1: AA10 beside AA1, a department of the institution itself.
  std::vector<json> aa10 = Dump("LPU_MT.TPS", "AA10");
  ASSERT_EQ(aa10.size(), aa1.size());
  for (size_t i = 0; i < aa1.size(); ++i) {
    EXPECT_EQ(aa10[i]["OKPO"], aa1[i]["OKPO"]);
    EXPECT_EQ(aa10[i]["FOKPO"], aa1[i]["OKPO"]);
    EXPECT_EQ(aa10[i]["NAME"], aa1[i]["NAME"]);
  }
  for (const json& r : Dump("LPU_MT.TPS", "AA1")) EXPECT_EQ(r["KPP"], "") << r["OKPO"];

  // Step 2: the head of a department is its MO's now.
  std::vector<json> new11 = Dump("LPU_MT.TPS", "AA11");
  ASSERT_EQ(new11.size(), aa11.size());
  for (size_t i = 0; i < aa11.size(); ++i) {
    EXPECT_EQ(new11[i]["FIOMO"], aa11[i]["FIOR"]);
    EXPECT_EQ(new11[i]["FIOR"], "");
    EXPECT_EQ(new11[i]["FOKPO"], aa11[i]["OKPO"]);
  }

  // Step 3: the code of the institution's first department (2), or the old
  // one for an institution without departments.
  std::vector<json> new12 = Dump("LPU_MT.TPS", "AA12");
  ASSERT_EQ(new12.size(), aa12.size());
  std::set<std::pair<std::string, int>> codes;
  for (size_t i = 0; i < aa12.size(); ++i) {
    EXPECT_EQ(new12[i]["FOKPO"], aa12[i]["OKPO"]);
    EXPECT_EQ(new12[i]["CODV"], aa12[i]["CODV"]);
    codes.insert({new12[i]["OKPO"].get<std::string>(), new12[i]["CODO"].get<int>()});
  }
  EXPECT_EQ(codes, (std::set<std::pair<std::string, int>>{{"02040608", 2}, {"09999999", 3}}));

  // Step 4: PT, OBNAME, KOL and FOKPO of each item.
  std::vector<json> new15 = Dump("LPU_MT.TPS", "AA15");
  ASSERT_EQ(new15.size(), aa15.size());
  std::set<std::string> kinds;
  for (size_t i = 0; i < aa15.size(); ++i) {
    const json &was = aa15[i], &now = new15[i];
    EXPECT_EQ(now["PT"], was["KD"]);
    EXPECT_EQ(now["FOKPO"], was["OKPO"]);
    EXPECT_EQ(now["KOL"], was["PINV"] != 0 ? json(1) : was["KOL"]);
    const std::string obname = was["OBNAME"];
    const bool digits = !obname.empty() && std::isdigit(static_cast<unsigned char>(obname[0])) && obname != "0";
    kinds.insert(obname.empty() ? "empty" : digits ? "digits" : obname == "0" ? "zero" : "letter");
    if (digits) {
      EXPECT_EQ(now["OBNAME"], obname);
    } else {
      // The day number of DBAL, 0 for no date.
      const std::string day = now["OBNAME"];
      EXPECT_TRUE(std::regex_match(day, std::regex("[0-9]+"))) << day;
      EXPECT_EQ(day == "0", was["DBAL"].is_null()) << obname << " " << was["DBAL"];
    }
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"digits", "letter", "zero", "empty"}));

  // Steps 5 to 15: every table in its new layout with all its records.
  std::map<std::string, int64_t> now = Counts("LPU_MT.TPS");
  for (const auto& [table, count] : lpu) EXPECT_EQ(now.at(table), count) << table;
  EXPECT_EQ(now.count("TMP"), 0u);
  for (const json& r : Dump("LPU_MT.TPS", "AA3")) EXPECT_EQ(r["FOKPO"], r["OKPO"]);
  for (const json& r : Dump("REG_MT.TPS", "AA_RO1")) {
    EXPECT_EQ(r["KPP"], "");
    EXPECT_EQ(r["DATREG"], 0);
  }

  // Step 16: the register, with names from the reference base; what has no
  // entry stays where it was.
  const std::regex guid("[0-9A-F]{32}");
  const std::vector<json> f11 = Dump("REG_MT.TPS", "F11"), f12 = Dump("REG_MT.TPS", "F12"),
                          f121 = Dump("REG_MT.TPS", "F121"), f13 = Dump("REG_MT.TPS", "F13"),
                          f131 = Dump("REG_MT.TPS", "F131");
  EXPECT_EQ(f11.size(), 4u);
  EXPECT_EQ(Find(f11, [](const json& r) { return r["T"] == 101; })["NAME"], "Аппараты рентгеновские");
  EXPECT_EQ(Find(f11, [](const json& r) { return r["T"] == 0; })["NAME"], "Прочие изделия")
      << "a record outside the key is read too";
  EXPECT_EQ(Dump("REG_MT.TPS", "E11"), (std::vector<json>{{{"R", 2}, {"T", 299}}}));

  ASSERT_EQ(f12.size(), 5u);
  ASSERT_EQ(f121.size(), 5u);
  std::set<std::string> ids;
  for (size_t i = 0; i < f12.size(); ++i) {
    EXPECT_TRUE(std::regex_match(f12[i]["ID"].get<std::string>(), guid)) << f12[i]["ID"];
    EXPECT_EQ(f121[i]["ID"], f12[i]["ID"]);
    EXPECT_EQ(f121[i]["MAX"], ">");
    EXPECT_TRUE(std::regex_match(f121[i]["IDM"].get<std::string>(), guid));
    ids.insert(f12[i]["ID"]);
    ids.insert(f121[i]["IDM"]);
  }
  EXPECT_EQ(ids.size(), 10u) << "every identifier is new";
  EXPECT_EQ(Find(f12, [](const json& r) { return r["D"] == 12; })["NAME"], "Передвижные");
  EXPECT_EQ(Dump("REG_MT.TPS", "E12"), (std::vector<json>{{{"R", 2}, {"T", 201}, {"D", 29}}}));

  // F13: four kinds linked through F131 to their section's F121 entry, and
  // one whose section has no entry: an F13 record without F131.
  ASSERT_EQ(f13.size(), 5u);
  ASSERT_EQ(f131.size(), 4u);
  for (const json& link : f131) {
    json kind = Find(f13, [&](const json& r) { return r["ID"] == link["IDV"]; });
    ASSERT_FALSE(kind.is_null()) << link;
    json entry = Find(f121, [&](const json& r) { return r["IDM"] == link["ID"]; });
    json section = Find(f12, [&](const json& r) { return r["ID"] == entry["ID"]; });
    EXPECT_EQ(section["R"], kind["R"]);
    EXPECT_EQ(section["T"], kind["T"]);
    EXPECT_EQ(section["D"], kind["D"]);
  }
  json lone = Find(f13, [](const json& r) { return r["V"] == 1005; });
  EXPECT_EQ(lone["NAME"], "Центрифуга лабораторная");
  EXPECT_TRUE(Find(f131, [&](const json& r) { return r["IDV"] == lone["ID"]; }).is_null());
  EXPECT_EQ(Counts("REG_MT.TPS").at("E13"), 3);

  json report = Report("stepcvt15");
  EXPECT_TRUE(report["reconciled"]);
  EXPECT_EQ(report["outcome"], "failures");

  // A second run: every table converted before; the register is done, and
  // what waits in its old tables is said again.
  expected.clear();
  for (const char* t : kRebuilt) expected.push_back(std::string("Уже сконвертирован !  ") + t);
  expected.push_back("Ok ! ТАБЕЛЬ");
  expected.push_back("    В REG_MT.TPS\\!E11 осталось 1 зап., не перенесённых прежним запуском");
  expected.push_back("    В REG_MT.TPS\\!E12 осталось 1 зап., не перенесённых прежним запуском");
  expected.push_back("    В REG_MT.TPS\\!E13 осталось 3 зап., не перенесённых прежним запуском");
  const std::string before = Contents(dir / "LPU_MT.TPS") + Contents(dir / "REG_MT.TPS");
  EXPECT_EQ(Steps(Run("stepcvt15")), expected);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(Contents(dir / "LPU_MT.TPS") + Contents(dir / "REG_MT.TPS"), before);
}

TEST_F(Stepcvt15Test, RegisterEndsAtOnceWhenF11ExistsAndNamesWhatItsOldTablesHold) {
  Sample("1.5");
  ASSERT_EQ(Vrkdb("create REG_MT.TPS F11 --layout F11 --program stepcvt15"), 0);
  ASSERT_EQ(Vrkdb("create REG_MT.TPS E12 --layout E2 --program stepcvt15 --replace"), 0);
  std::vector<std::string> log = Steps(Run("stepcvt15"));
  ASSERT_EQ(log.size(), 18u) << ::testing::PrintToString(log);
  EXPECT_EQ(log[15], "Ok ! ТАБЕЛЬ") << "no dialog";
  EXPECT_EQ(log[16], "    В REG_MT.TPS\\!E11 осталось 5 зап., не перенесённых прежним запуском");
  EXPECT_EQ(log[17], "    В REG_MT.TPS\\!E13 осталось 7 зап., не перенесённых прежним запуском");
  EXPECT_EQ(status, 2);
  std::map<std::string, int64_t> reg = Counts("REG_MT.TPS");
  EXPECT_EQ(reg.at("E13"), 7) << "only the emptied E12 is removed";
  EXPECT_EQ(reg.count("E12"), 0u);
  EXPECT_EQ(reg.count("F12"), 0u);

  // Old tables emptied since: they go, and the line stands alone.
  ASSERT_EQ(Vrkdb("create REG_MT.TPS E11 --layout E1 --program stepcvt15 --replace"), 0);
  ASSERT_EQ(Vrkdb("create REG_MT.TPS E13 --layout E3 --program stepcvt15 --replace"), 0);
  log = Steps(Run("stepcvt15"));
  ASSERT_EQ(log.size(), 16u) << ::testing::PrintToString(log);
  EXPECT_EQ(log[15], "Ok ! ТАБЕЛЬ");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Counts("REG_MT.TPS").count("E11"), 0u);
}

const std::string kRegisterNotConverted =
    "Таблицы регистра (REG_MT.TPS\\!E11, E12, E13) не сконвертированы. Чтобы сконвертировать их, запустите stepcvt15 "
    "снова и укажите BASE_MT.TPS (без терминала программа берёт BASE_MT.TPS из рабочей папки); готовые таблицы она "
    "не тронет.";

// An operator at a terminal who gives no answer to the question for
// BASE_MT.TPS leaves the register as it was, and the run does not pass for
// done.
TEST_F(Stepcvt15Test, RegisterDeclinedAtTheTerminalIsNotDone) {
  Sample("1.5");
  const std::map<std::string, int64_t> before = Counts("REG_MT.TPS");
  const std::string out = dir / "terminal.out";
  const int rc = std::system(("cd '" + dir.path().string() + "' && printf '\\n\\n' | script -qec \"env -u DISPLAY -u "
                              "WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" + BinDir() + "/stepcvt15'\" /dev/null > '" + out +
                              "' 2>&1").c_str());
  const std::string said = ReadBytes(out);
  std::filesystem::remove(out);
  EXPECT_EQ(WEXITSTATUS(rc), 2) << said;
  EXPECT_NE(said.find("Имя файла (пусто - отмена): "), std::string::npos) << said;
  EXPECT_NE(said.find(kRegisterNotConverted), std::string::npos) << said;
  EXPECT_EQ(Report("stepcvt15")["outcome"], "incomplete");
  std::map<std::string, int64_t> after = Counts("REG_MT.TPS");
  EXPECT_EQ(after.count("F11"), 0u);
  for (const char* table : {"E11", "E12", "E13"}) EXPECT_EQ(after[table], before.at(table)) << table;
}

TEST_F(Stepcvt15Test, WithoutTheReferenceBaseTheRegisterIsLeftAsItWas) {
  Sample("1.5");
  std::filesystem::remove(dir / "BASE_MT.TPS");
  const std::string reg = Contents(dir / "REG_MT.TPS");
  std::vector<std::string> log = Steps(Run("stepcvt15"));
  ASSERT_EQ(log.size(), 20u) << ::testing::PrintToString(log);
  EXPECT_EQ(log[17], "Ответ: отмена (ввод не с терминала)");
  EXPECT_EQ(log[18], "Спросить, где BASE_MT.TPS, некого (ввод не с терминала), а в рабочей папке его нет: таблицы "
                     "регистра не тронуты");
  EXPECT_EQ(log[19], kRegisterNotConverted);
  EXPECT_EQ(status, 2) << "the set is not 1.6 yet";
  EXPECT_EQ(Report("stepcvt15")["outcome"], "incomplete");
  std::map<std::string, int64_t> counts = Counts("REG_MT.TPS");
  EXPECT_EQ(counts.count("F11"), 0u);
  EXPECT_EQ(counts.at("E11"), 5);

  // A file of that name without the reference tables.
  std::ofstream(dir / "BASE_MT.TPS").close();
  log = Steps(Run("stepcvt15"));
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], "Не вижу файл ! BASE_MT.TPS");
  EXPECT_EQ(log.back(), kRegisterNotConverted);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(Report("stepcvt15")["outcome"], "failures");
  EXPECT_EQ(Counts("REG_MT.TPS").count("F11"), 0u);
  EXPECT_EQ(Counts("REG_MT.TPS").at("E13"), 7);
}

TEST_F(Stepcvt15Test, RegisterTableThatDoesNotOpenIsNamedAndLeftWhole) {
  Sample("1.5");
  // Another SQLite client dropped a key's index of E11.
  Sql("REG_MT.TPS", "DROP INDEX \"2:KTYP\"");
  std::vector<std::string> log = Steps(Run("stepcvt15"));
  EXPECT_EQ(status, 2);
  ASSERT_GE(log.size(), 21u);
  EXPECT_EQ(log[19], "Ok ! ТАБЕЛЬ");
  EXPECT_TRUE(log[20].starts_with("    REG_MT.TPS\\!E11 не открывается: 46 ")) << log[20];
  EXPECT_TRUE(log[20].ends_with("; её записи не перенесены, таблица не тронута")) << log[20];
  ASSERT_EQ(Vrkdb("repair REG_MT.TPS E11"), 0);
  EXPECT_EQ(Counts("REG_MT.TPS").at("E11"), 5);
}

TEST_F(Stepcvt15Test, TypeThatF11RefusesIsShownLoggedAndStays) {
  Sample("1.5");
  // Another SQLite client wrote 1 as the field's raw bytes, a form that
  // fits (a fraction would not: such a record stays unread, as a misfit).
  // SQLite tells it from the number 1; read, the record repeats the key of
  // type (1, 101).
  Sql("REG_MT.TPS", "INSERT INTO E11(R, T) VALUES(X'0100', 101)");
  std::vector<std::string> log = Steps(Run("stepcvt15"));
  EXPECT_EQ(status, 2);
  const std::vector<std::string> expected = {
      "40",
      "Кнопки:  1) Ok",
      "Ответ: Ok (ввод не с терминала)",
      "ТАБЕЛЬ F11: запись R=1 T=101 не добавлена: ошибка 40 Уже есть! Повторение ключа; она оставлена в "
      "REG_MT.TPS\\!E11",
      "Ok ! ТАБЕЛЬ",
      "    2 зап. не перенесены и оставлены в REG_MT.TPS\\!E11 (нет записи в справочниках BASE_MT.TPS: 1, не "
      "приняты F11: 1)",
  };
  ASSERT_GE(log.size(), 25u) << ::testing::PrintToString(log);
  EXPECT_EQ(std::vector<std::string>(log.begin() + 19, log.begin() + 25), expected);
  EXPECT_EQ(Counts("REG_MT.TPS").at("E11"), 2);
  EXPECT_EQ(Report("stepcvt15")["tables"][15]["refused"], 1);
}

TEST_F(Stepcvt15Test, RecordsTheNewTableRefusesWaitAsideAndAnAA10WithRecordsIsKept) {
  Sample("1.5");
  // After the rule this department record is the institution's first
  // department with a CODV another record has: AA12's key refuses it.
  ASSERT_EQ(Load("LPU_MT.TPS", "AA12", R"({"OKPO":"02040608","CODO":5,"CODV":1})"), 0);
  // An AA10 that holds a record already.
  ASSERT_EQ(Vrkdb("create LPU_MT.TPS AA10 --layout AA10 --program stepcvt15"), 0);
  ASSERT_EQ(Load("LPU_MT.TPS", "AA10", R"({"OKPO":"01010101","FOKPO":"01010101","NAME":"Прежний"})"), 0);

  std::vector<std::string> log = Run("stepcvt15");
  EXPECT_EQ(status, 2);
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[2], "Ok ! LPU_MT.TPS\\!AA12");
  EXPECT_EQ(log[3], "    1 зап. не приняты новой таблицей (совпадение ключа) и оставлены в LPU_MT.TPS\\!TMP_AA12");
  std::map<std::string, int64_t> lpu = Counts("LPU_MT.TPS");
  EXPECT_EQ(lpu.at("TMP_AA12"), 1);
  EXPECT_EQ(lpu.count("TMP"), 0u);
  EXPECT_EQ(lpu.at("AA10"), lpu.at("AA1") + 1);
  EXPECT_EQ(Dump("LPU_MT.TPS", "AA10")[0]["NAME"], "Прежний");
  json report = Report("stepcvt15");
  EXPECT_EQ(report["tables"][2]["refused"], 1);
  EXPECT_EQ(report["tables"][2]["kept_in"], "LPU_MT.TPS\\!TMP_AA12");
}

// Every record of a 1.5 set, through stepcvt15 and stepcvt16, is in a 1.7
// table or waits in the old register table the log names.
TEST_F(Stepcvt15Test, ChainTo17AccountsForEveryRecord) {
  Sample("1.5");
  const std::map<std::string, int64_t> lpu15 = Counts("LPU_MT.TPS"), reg15 = Counts("REG_MT.TPS");
  Run("stepcvt15");
  ASSERT_EQ(status, 2);
  json step15 = Report("stepcvt15");
  std::vector<std::string> log = Run("stepcvt16");
  ASSERT_EQ(status, 0) << ::testing::PrintToString(log);
  EXPECT_TRUE(Report("stepcvt16")["reconciled"]);

  std::map<std::string, int64_t> lpu = Counts("LPU_MT.TPS"), reg = Counts("REG_MT.TPS");
  for (const auto& [table, count] : lpu15) EXPECT_EQ(lpu.at(table), count) << table;
  EXPECT_EQ(lpu.at("AA10"), lpu15.at("AA1"));
  EXPECT_EQ(reg.at("AA_RO1"), reg15.at("AA_RO1"));
  EXPECT_EQ(reg.at("F11") + reg.at("E11"), reg15.at("E11"));
  EXPECT_EQ(reg.at("F12") + reg.at("E12"), reg15.at("E12"));
  EXPECT_EQ(reg.at("F121"), reg.at("F12"));
  EXPECT_EQ(reg.at("F131") + reg.at("E13"), reg15.at("E13"));
  for (const json& t : step15["tables"]) {
    EXPECT_EQ(t["read"].get<int64_t>(), t["written"].get<int64_t>() + t["dropped"].get<int64_t>() +
                                            t["refused"].get<int64_t>() + t.value("kept", int64_t(0)) +
                                            t.value("earlier", int64_t(0)))
        << t;
    if (t["dropped"] != 0 || t["refused"] != 0) {
      EXPECT_TRUE(t["kept_in"].get<std::string>().starts_with("REG_MT.TPS\\!E1")) << t;
    }
  }
}

}  // namespace
}  // namespace vrk::testing
