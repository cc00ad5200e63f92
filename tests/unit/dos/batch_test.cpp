// Batch files: echoing, parameters, IF, GOTO, FOR, CALL, chaining, PAUSE and breaking in.
#include "command_table.h"

namespace vellor::dos::testing {
namespace {

// A batch file made of the lines given.
std::vector<std::string> batchFile(const char* name, std::vector<std::string> body) {
    // Builds the lines that create a batch file by typing: COPY CON with the name, each body line
    // in turn, then a ^Z line that ends the input.
    std::vector<std::string> out{std::string("COPY CON ") + name};
    out.insert(out.end(), body.begin(), body.end());
    out.push_back("^Z");
    return out;
}

// Takes a by value and appends b, so two batch files, or a batch file and a command line, can be
// typed in one setup.
std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class BatchTable : public ::testing::TestWithParam<CommandCase> {};
// Each case from the table below goes through runCase unchanged.
TEST_P(BatchTable, PrintsExactly) {
    runCase(GetParam());
}

// Each case gives its name, a flag, the lines typed first, the command under test, the lines it
// must print and, for some, a lambda that inspects the Session afterwards; caseName gives each
// case its test name.
INSTANTIATE_TEST_SUITE_P(
    Batch, BatchTable,
    ::testing::
        Values(
            CommandCase{"EchoesEachLine", true, batchFile("GO.BAT", {"ECHO hi", "CD LETTERS"}),
                        "GO", lines({"", "C:\\WORK>ECHO hi", "hi", "", "C:\\WORK>CD LETTERS"}),
                        [](Session& s) {
                            // The batch's CD moves drive C from C:\WORK to C:\WORK\LETTERS, and
                            // the change stays after the batch ends.
                            EXPECT_EQ(pathText('C', s.m.currentDir('C')), "C:\\WORK\\LETTERS");
                        }},
            CommandCase{"EchoOffQuietly", true,
                        batchFile("GO.BAT", {"@ECHO OFF", "ECHO hi", "VER"}), "go.bat",
                        lines({"hi", "", "DOS Version 5.00"}),
                        [](Session& s) { EXPECT_TRUE(s.m.echo()); }},
            CommandCase{"Parameters", true,
                        batchFile("SHOW.BAT", {"@ECHO %0 [%1] [%2] [%3] 100%%"}), "SHOW one,two",
                        lines({"SHOW [one] [two] [] 100%"})},
            CommandCase{"EnvironmentInLines", true, batchFile("P.BAT", {"@ECHO path is %PATH%."}),
                        "P", lines({"path is C:\\DOS."})},
            CommandCase{"Shift", true, batchFile("S.BAT", {"@ECHO OFF", "SHIFT", "ECHO %0 %1"}),
                        "S a b", lines({"a b"})},
            CommandCase{
                "IfExist", true,
                batchFile("T.BAT", {"@ECHO OFF", "IF EXIST AUNT.TXT ECHO yes",
                                    "IF NOT EXIST AUNT.TXT ECHO no", "IF EXIST *.BAK ECHO backups",
                                    "IF EXIST LETTERS\\NUL ECHO dir"}),
                "T", lines({"yes", "backups", "dir"})},
            CommandCase{"IfStrings", true,
                        batchFile("T.BAT", {"@ECHO OFF", "IF %1==yes ECHO said yes",
                                            "IF NOT \"%1\"==\"\" ECHO given"}),
                        "T yes", lines({"said yes", "given"})},
            CommandCase{
                "IfErrorlevel", true,
                batchFile("T.BAT", {"@IF ERRORLEVEL 1 ECHO one", "@IF ERRORLEVEL 0 ECHO zero"}),
                "T", lines({"zero"})},
            CommandCase{"IfWithoutCommand", false, {}, "IF EXIST X", lines({"Syntax error"})},
            CommandCase{"IfEmptyParameter", true,
                        batchFile("T.BAT", {"@ECHO OFF", "IF %1==yes ECHO yes", "ECHO after"}), "T",
                        lines({"Syntax error", "after"})},
            CommandCase{"Goto", true,
                        batchFile("G.BAT", {"@ECHO OFF", "GOTO skip", "ECHO not shown", ":SKIP",
                                            "ECHO shown"}),
                        "G", lines({"shown"})},
            CommandCase{"GotoLoopWithIf", true,
                        batchFile("L.BAT", {"@ECHO OFF", ":again", "IF EXIST BANK.BAK GOTO del",
                                            "ECHO done", "GOTO end", ":del", "DEL BANK.BAK",
                                            "ECHO deleted", "GOTO again", ":end"}),
                        "L", lines({"deleted", "done"})},
            CommandCase{"GotoMissingLabel", true,
                        batchFile("G.BAT", {"@ECHO OFF", "GOTO nowhere", "ECHO after"}), "G",
                        lines({"Label not found"})},
            CommandCase{"ForAtPrompt",
                        true,
                        {},
                        "FOR %F IN (*.TXT) DO ECHO %F",
                        lines({"AUNT.TXT", "BANK.TXT"})},
            CommandCase{"ForInBatch", true,
                        batchFile("F.BAT", {"@ECHO OFF",
                                            "FOR %%X IN (one two LETTERS\\*.TXT) DO "
                                            "ECHO [%%X]"}),
                        "F", lines({"[one]", "[two]", "[LETTERS\\MAY.TXT]"})},
            CommandCase{
                "ForBadSyntax", false, {}, "FOR %F (*.TXT) DO ECHO %F", lines({"Syntax error"})},
            CommandCase{"ForNested",
                        false,
                        {},
                        "FOR %F IN (a) DO FOR %G IN (b) DO ECHO %G",
                        lines({"FOR cannot be nested"})},
            CommandCase{"CallReturns", true,
                        join(batchFile("A.BAT", {"@ECHO OFF", "CALL B one", "ECHO back in A"}),
                             batchFile("B.BAT", {"@ECHO in B with %1"})),
                        "A", lines({"in B with one", "back in A"})},
            CommandCase{"WithoutCallNoReturn", true,
                        join(batchFile("A.BAT", {"@ECHO OFF", "B", "ECHO never"}),
                             batchFile("B.BAT", {"ECHO in B"})),
                        "A", lines({"in B"})},
            CommandCase{"BatchFileMissingMidway", true,
                        batchFile("GONE.BAT", {"@ECHO OFF", "DEL GONE.BAT", "ECHO after"}), "GONE",
                        lines({"Batch file missing"})},
            CommandCase{"PauseInBatch", true,
                        batchFile("P.BAT", {"@ECHO OFF", "PAUSE", "ECHO goes on"}), "P",
                        lines({"Press any key to continue . . ."})},
            CommandCase{"PauseGoesOn", true,
                        join(batchFile("P.BAT", {"@ECHO OFF", "PAUSE", "ECHO goes on"}), {"P"}),
                        "", lines({"goes on"})},
            CommandCase{"StartupFilesAreText",
                        false,
                        {},
                        "TYPE AUTOEXEC.BAT",
                        lines({"@ECHO OFF", "PROMPT $P$G", "PATH C:\\DOS", "SET TEMP=C:\\DOS"})},
            CommandCase{"ConfigSysIsText",
                        false,
                        {},
                        "TYPE CONFIG.SYS",
                        lines({"FILES=30", "BUFFERS=20", "DEVICE=C:\\DOS\\ANSI.SYS"})},
            CommandCase{"AutoexecRuns",
                        false,
                        {"PATH ;", "PROMPT"},
                        "AUTOEXEC",
                        {},
                        [](Session& s) {
                            // AUTOEXEC sets PATH back to C:\DOS even though the setup cleared it
                            // with PATH ;.
                            EXPECT_EQ(s.m.env("PATH").value_or(""), "C:\\DOS");
                            // The setup's bare PROMPT is replaced by AUTOEXEC's PROMPT $P$G, so
                            // the prompt shows the path again followed by >.
                            EXPECT_EQ(s.currentRow(), "C:\\>");
                        }}),
    caseName);

// Ctrl-C while PAUSE waits asks DOS's question, and y ends the batch before its ECHO line runs.
TEST(BatchBreak, CtrlCAtPauseThenYesEndsTheBatch) {
    Session s;
    for (const auto& l : batchFile("P.BAT", {"@ECHO OFF", "PAUSE", "ECHO goes on"}))
        s.m.typeLine(l);
    s.m.typeLine("P");
    s.m.key(KEY_CTRL_C);
    // Still waiting, now for the answer to the terminate question rather than for PAUSE.
    EXPECT_TRUE(s.m.waitingForKey());
    s.m.key('y');
    EXPECT_TRUE(s.m.atPrompt());
    int row = s.m.screen().cursorRow();
    // The typed y is shown as Y after the question, two rows above the new prompt.
    EXPECT_EQ(s.m.screen().rowText(row - 2), "Terminate batch job (Y/N)? Y");
    EXPECT_EQ(s.currentRow(), "C:\\>");
}

TEST(BatchBreak, NoGoesOn) {
    Session s;
    for (const auto& l : batchFile("P.BAT", {"@ECHO OFF", "PAUSE", "ECHO goes on"}))
        s.m.typeLine(l);
    s.m.typeLine("P");
    s.m.key(KEY_CTRL_C);
    s.m.key('x');  // not an answer: the question stays
    EXPECT_TRUE(s.m.waitingForKey());
    s.m.key('N');
    EXPECT_TRUE(s.m.atPrompt());
    int row = s.m.screen().cursorRow();
    // With N the batch carries on past PAUSE, so its ECHO output stands two rows above the new
    // prompt.
    EXPECT_EQ(s.m.screen().rowText(row - 2), "goes on");
}

// A batch file that runs for ever is broken into as the learner's Ctrl-C would: the screen
// shows ^C and DOS's question, and the answer ends it.
TEST(EndlessBatch, GotoLoopIsBrokenInto) {
    Session s(80, 25);
    for (const auto& l : batchFile("LOOP.BAT", {":top", "GOTO top"})) s.m.typeLine(l);
    s.m.typeLine("LOOP");
    // The endless GOTO loop is broken into by the simulator itself, so typeLine returns with the
    // question pending.
    ASSERT_TRUE(s.m.waitingForKey());
    EXPECT_EQ(s.currentRow(), "Terminate batch job (Y/N)?");
    // The ^C stands on the row just above the question.
    EXPECT_EQ(s.m.screen().rowText(s.m.screen().cursorRow() - 1), "^C");
    s.m.key('Y');
    EXPECT_TRUE(s.m.atPrompt());
    EXPECT_EQ(s.currentRow(), "C:\\>");
}

TEST(EndlessBatch, BatchNamingItselfIsBrokenInto) {
    Session s(80, 25);
    for (const auto& l : batchFile("AGAIN.BAT", {"@ECHO OFF", "AGAIN"})) s.m.typeLine(l);
    s.m.typeLine("AGAIN");
    ASSERT_TRUE(s.m.waitingForKey());
    s.m.key('N');  // let it run on: it is broken into again
    ASSERT_TRUE(s.m.waitingForKey());
    s.m.key('Y');
    EXPECT_TRUE(s.m.atPrompt());
}

// CALL nests each run inside the one before, so after enough levels DOS reports Insufficient
// memory instead of asking the break question.
TEST(EndlessBatch, CallingItselfForEverRunsOutOfMemory) {
    Session s(80, 25);
    for (const auto& l : batchFile("DEEP.BAT", {"@ECHO OFF", "CALL DEEP"})) s.m.typeLine(l);
    s.m.typeLine("DEEP");
    EXPECT_TRUE(s.m.atPrompt());
    EXPECT_EQ(s.m.screen().rowText(s.m.screen().cursorRow() - 2), "Insufficient memory");
    // After the failure echo is on again and no batch is left running.
    EXPECT_TRUE(s.m.echo());
    EXPECT_EQ(s.m.batch(), nullptr);
}

}  // namespace
}  // namespace vellor::dos::testing
