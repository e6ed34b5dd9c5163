// Every command of vrkdb with its arguments and its help text.
#include "tools/vrkdb/commands.h"

namespace vrk::tool {

namespace {

// The shared status line for schema, load, create and sample, appended to their help. Commands
// whose status 1 means something narrower, or that have no status 1, write their own line.
constexpr const char kStatusDone[] = "Exit status: 0 done, 1 failed (the message says why), 2 wrong arguments.\n";

// Each entry fills Command in field order: name, minimum and maximum positional count, options
// taking a value, flags, handler, synopsis, summary, help. The handlers read args.positional[0]
// and [1] without checking its size, so these counts must cover every index a handler reads.
// Repair, for example, takes 1 to 2 and tells whether a TABLE was given by positional.size() > 1.
// The option and flag spellings must match exactly what the handlers look up with Get and Has,
// such as "--key" and "--lenient" for dump. help is a std::string so that kStatusDone can be
// joined to it.
const std::vector<Command> kCommands = {
    {"tables", 1, 1, {}, {"--json"}, Tables, "FILE [--json]",
     "tables of a database file with their record counts",
     "Lists the tables of FILE in the order they were made, with their record counts.\n"
     "\n"
     "  --json   one JSON object a line: {\"table\": NAME, \"records\": N}\n"
     "\n"
     "A table that cannot be opened is named on standard error and left out.\n"
     "Exit status: 0 done, 1 a table or the file could not be read, 2 wrong arguments.\n"},
    {"schema", 2, 2, {}, {}, Schema, "FILE TABLE", "the stored layout of a table",
     "Shows the layout FILE stores for TABLE: fields with offsets, widths and types,\n"
     "then keys and memo fields.\n"
     "\n" +
         std::string(kStatusDone)},
    {"dump", 2, 2, {"--format", "--key"}, {"--lenient"}, Dump,
     "FILE TABLE [--format csv|jsonl] [--key KEY] [--lenient]",
     "records in stored order (or key order), UTF-8",
     "Writes the records of TABLE on standard output, one JSON object a line\n"
     "(jsonl, the default) or CSV with a header line, in stored order.\n"
     "\n"
     "  --format csv|jsonl   the output form\n"
     "  --key KEY            the order of that key instead. An OPT key leaves out the\n"
     "                       records whose key fields are all empty (blank, zero, no\n"
     "                       date): its index holds only the others, so those records\n"
     "                       have no place in its order. The dump says on standard\n"
     "                       error how many it left out; the stored order has them all.\n"
     "  --lenient            values that do not fit their fields (written by another\n"
     "                       SQLite client) only warn\n"
     "\n"
     "Each value that does not fit is named on standard error with its record and\n"
     "field.\n"
     "Exit status: 0 done, 1 failed or values did not fit (without --lenient),\n"
     "2 wrong arguments.\n"},
    {"load", 2, 2, {}, {}, Load, "FILE TABLE < records.jsonl",
     "appends JSON lines from standard input, all or nothing",
     "Appends the records of standard input, one JSON object a line in the form\n"
     "dump writes, to TABLE. Fields an object leaves out are empty. A bad line, or\n"
     "a value that does not fit its field, stops the load with its line number and\n"
     "nothing of the load is kept.\n"
     "\n" +
         std::string(kStatusDone)},
    {"layouts", 0, 0, {"--program"}, {"--json"}, Layouts, "[--program NAME] [--json]",
     "the layouts the programs declare",
     "Shows the compiled-in declarations of the programs.\n"
     "\n"
     "  --program NAME   only this program's: vrkcvt191, stepcvt15, stepcvt172,\n"
     "                   stepcvt16, convert\n"
     "  --json           one JSON object a line (see the README for its fields)\n"
     "\n"
     "Exit status: 0 done, 2 wrong arguments.\n"},
    {"create", 2, 2, {"--layout", "--program"}, {"--replace"}, Create,
     "FILE TABLE --layout LABEL [--program NAME] [--replace]",
     "an empty table with a declared layout",
     "Makes TABLE in FILE (the file too, when it is not there) empty, with the layout\n"
     "a program declares under LABEL.\n"
     "\n"
     "  --layout LABEL   the declaration's label (see vrkdb layouts)\n"
     "  --program NAME   whose declarations; vrkcvt191 when left out\n"
     "  --replace        makes an existing table anew, empty; without it an existing\n"
     "                   table is refused\n"
     "\n" +
         std::string(kStatusDone)},
    {"sample", 1, 1, {"--version", "--scale", "--seed"}, {"--replace"}, Sample,
     "DIR --version 1.5|1.6|1.72|1.81|1.82|f121-old [--scale N] [--seed S] [--replace]",
     "a sample database set",
     "Writes a sample database set of that version into DIR (made when missing).\n"
     "\n"
     "  --version V           the set's version: 1.81 or 1.82 as vrkcvt191 reads\n"
     "                        it, 1.72 or 1.6 as the step converter of that\n"
     "                        version reads it (no version records); f121-old:\n"
     "                        REG_MT.TPS with F121 alone in the older layout\n"
     "                        that convert reads, MAX of 0, 1, 19 and 20\n"
     "                        characters among its records and a pair that\n"
     "                        collides after the conversion\n"
     "  --scale N             N times the devices and all that hangs on them (1)\n"
     "  --seed S              another seed gives other records; the same gives the\n"
     "                        same files (1)\n"
     "  --replace             writes over a set already in DIR; without it a folder\n"
     "                        holding any file of a set is refused\n"
     "\n" +
         std::string(kStatusDone)},
    {"check", 1, 1, {}, {}, Check, "FILE", "whether a database file is whole",
     "Checks FILE without changing it: its integrity (SQLite's quick_check), that no\n"
     "unfinished write lies beside it, its catalog (every entry a layout), every\n"
     "table against its stored layout (the SQL table has its columns) and every\n"
     "key's index (there, and as the layout makes it). Prints one line for each\n"
     "problem and a summary line.\n"
     "\n"
     "Exit status: 0 the file is whole, 1 it is not (or cannot be read),\n"
     "2 wrong arguments.\n"},
    {"repair", 1, 2, {}, {}, Repair, "FILE [TABLE]", "rebuilds missing or differing key indexes",
     "Rebuilds the keys of TABLE, or of every table of FILE whose key indexes are\n"
     "missing or differ from its layout, and names each table it rebuilt. It only\n"
     "rebuilds indexes: no record is changed or lost. A file that is damaged, has an\n"
     "unfinished write beside it, or cannot be written is left alone; so is a table\n"
     "whose columns differ from its layout, which rebuilding keys cannot mend.\n"
     "\n"
     "Exit status: 0 everything checked is whole afterwards, 1 not (the message says\n"
     "why), 2 wrong arguments.\n"},
};

}  // namespace

// Hands out the same vector on every call, so the pointers FindCommand returns stay valid for the
// whole run.
const std::vector<Command>& AllCommands() { return kCommands; }

// A linear scan over the nine entries, with an exact, case-sensitive comparison: "check" is found,
// but "Check" and "chk" are not. If two entries shared a name, the earlier one would always win.
const Command* FindCommand(const std::string& name) {
  for (const Command& c : kCommands)
    if (name == c.name) return &c;
  // Null for an unknown name; the caller decides how to report it.
  return nullptr;
}

}  // namespace vrk::tool
