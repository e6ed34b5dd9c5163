// Every declaration against real files: its table can be made and opened, a
// table opened through another layout of it is refused, and an alias pair
// reaches one table.
#include <gtest/gtest.h>

#include <map>

#include "layouts/layouts.h"
#include "layouts/program_tables.h"
#include "tests/storage/test_tables.h"

namespace vrk::testing {
namespace {

using layouts::Program;

// The name a table is stored under: its table_name when one is given, otherwise its label, so
// declarations sharing this name describe one table.
std::string_view StoredName(const Declaration& d) { return d.table_name.empty() ? d.label : d.table_name; }

TEST(LayoutTables, EveryDeclarationCreatesAndOpensItsTable) {
  TempDir dir;
  for (Program p : layouts::kAllPrograms) {
    // All TPS tables of a program share one file named after the program, each reached as
    // "file\!label".
    std::string file = dir / (std::string(layouts::ProgramName(p)) + ".TPS");
    for (const Declaration& d : layouts::Declarations(p)) {
      SCOPED_TRACE(std::string(layouts::ProgramName(p)) + " " + std::string(d.label));
      Table t{d};
      // Under its label, so that the old and new layouts of a table do not meet here.
      t.name_variable() = d.driver == Driver::Tps ? file + "\\!" + std::string(d.label)
                                                  : dir / (std::string(d.label) + ".TXT");
      // A declaration without kCreate must refuse CREATE with kNoCreateAttribute; nothing else is
      // checked for it.
      if (!(d.attrs & kCreate)) {
        EXPECT_EQ(t.CREATE(), kNoCreateAttribute);
        continue;
      }
      ASSERT_EQ(t.CREATE(), 0) << ErrorText() << " " << FileErrorText();
      ASSERT_EQ(t.OPEN(kReadWriteShared), 0) << ErrorText();
      // The add after Clear checks that an all-cleared record passes its layout, so the table then
      // holds exactly one record.
      t.Clear();
      EXPECT_EQ(t.ADD(), 0) << "a cleared record is a valid record";
      EXPECT_EQ(t.RECORDS(), 1);
    }
  }
}

TEST(LayoutTables, AnotherLayoutOfTheSameTableGives47) {
  TempDir dir;
  std::string file = dir / "SET.TPS";
  // Declarations of vrkcvt191 grouped by the table they describe.
  std::map<std::string, std::vector<const Declaration*>> tables;
  // Only TPS declarations are grouped; a group holds every layout, old and new, of one stored
  // table.
  for (const Declaration& d : layouts::Declarations(Program::Vrkcvt191))
    if (d.driver == Driver::Tps) tables[std::string(StoredName(d))].push_back(&d);
  int pairs = 0;
  for (const auto& [name, decls] : tables) {
    for (const Declaration* created : decls) {
      Table maker{*created};
      maker.name_variable() = file + "\\!" + name;
      if (maker.CREATE() != 0) continue;  // work tables without CREATE are covered above
      for (const Declaration* other : decls) {
        SCOPED_TRACE(name + ": created as " + std::string(created->label) + ", opened as " +
                     std::string(other->label));
        Table opener{*other};
        opener.name_variable() = file + "\\!" + name;
        // Layouts are compared by canonical text, so two declarations of identical layout open
        // each other's table, while any difference must give kInvalidRecordDeclaration.
        bool same = CanonicalLayoutText(*created->layout) == CanonicalLayoutText(*other->layout);
        EXPECT_EQ(opener.OPEN(kReadOnlyShared), same ? 0 : kInvalidRecordDeclaration);
        // Each pair of differing layouts adds one, so the total below counts refused pairs in both
        // directions.
        pairs += !same;
      }
    }
  }
  EXPECT_GT(pairs, 60) << "old and new layouts of the converted tables";
  Table aa15o{*layouts::FindDeclaration(Program::Vrkcvt191, "AA15O")};
  Table aa15{*layouts::FindDeclaration(Program::Vrkcvt191, "AA15")};
  // Both reach the stored table AA15; created through AA15, it must be refused when opened through
  // AA15O's layout.
  aa15.name_variable() = aa15o.name_variable() = file + "\\!AA15";
  ASSERT_EQ(aa15.CREATE(), 0);
  EXPECT_EQ(aa15o.OPEN(), kInvalidRecordDeclaration);
}

TEST(LayoutTables, AliasPairsReachOneTableWhicheverSetTheNameLast) {
  TempDir dir;
  int pairs = 0;
  for (const Declaration& alias : layouts::Declarations(Program::Vrkcvt191)) {
    if (alias.alias_of.empty()) continue;
    SCOPED_TRACE(std::string(alias.label));
    ++pairs;
    const Declaration* partner = layouts::FindDeclaration(Program::Vrkcvt191, alias.alias_of);
    ASSERT_NE(partner, nullptr);
    Table p{*partner};
    // The alias is built on its partner's shared name, so the assignment made last, the alias's
    // here, is the one both tables use.
    Table a{alias, p.shared_name()};
    p.name_variable() = dir / "REG_MT.TPS" + "\\!" + std::string(StoredName(*partner));
    a.name_variable() = dir / "LPU_MT.TPS" + "\\!" + std::string(StoredName(alias));  // set last
    ASSERT_EQ(p.CREATE(), 0);
    ASSERT_EQ(a.OPEN(kReadWriteShared), 0);
    a.Clear();
    ASSERT_EQ(a.ADD(), 0);
    a.CLOSE();
    ASSERT_EQ(p.OPEN(kReadOnlyShared), 0);
    EXPECT_EQ(p.RECORDS(), 1);
    // The partner reports the alias's later name, not the one assigned to it, and still sees the
    // record the alias added.
    EXPECT_EQ(p.NAME(), a.NAME());
  }
  // The test expects vrkcvt191 to declare exactly 10 aliases.
  EXPECT_EQ(pairs, 10);
}

TEST(LayoutTables, ProgramTablesGiveEveryDeclarationABufferAndAliasesTheirPartnersName) {
  layouts::ProgramTables tables(Program::Vrkcvt191);
  EXPECT_EQ(tables.size(), 221u);
  tables["AA1"].name_variable() = "LPU_MT.TPS\\!AA1";
  // The lookup ignores case, and the alias AAA1 reports the name set on AA1.
  EXPECT_EQ(tables["aaa1"].NAME(), "LPU_MT.TPS\\!AA1");
  // Sharing a name does not share the record buffer.
  EXPECT_NE(tables["AA1"].record(), tables["AAA1"].record()) << "each declaration has its own buffer";
  // A label with no declaration gives nullptr.
  EXPECT_EQ(tables.Find("NOPE"), nullptr);
}

}  // namespace
}  // namespace vrk::testing
