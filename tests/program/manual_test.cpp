/*
 * Holds the documentation to the tables built into the program: the README's tables must equal
 * what program::markdown returns, and the Windows read-me must contain what program::plain
 * returns. Both documents are read from the source tree under TARVUNE_SOURCE_DIR, so that tree has
 * to be there when the tests run. The remaining tests need no file: one fills a small template
 * through program::filled, the other measures the lines of program::help_text.
 */
#include "program/manual.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using program::Table;

// A file that can't be opened gives an empty string, not an error, so callers assert that the text
// isn't empty before searching it.
std::string source_file(const char* path) {
    std::ifstream in(std::string(TARVUNE_SOURCE_DIR "/") + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The table in `text` that starts with `header`: its lines up to the first that is not a table's.
std::string table_in(const std::string& text, const std::string& header) {
    // The newline ties the header to the start of a line; `start` is its position, hence the + 1
    // below.
    const std::size_t start = text.find("\n" + header);
    if (start == std::string::npos) return {};
    std::string table;
    std::istringstream lines(text.substr(start + 1));
    // getline drops the newline, so it is put back for the comparison with markdown()'s text.
    for (std::string line; std::getline(lines, line) && line.starts_with("|");) table += line + '\n';
    return table;
}

// The options and keys must be there; the environment and the exit statuses
// may be left to the manual page.
TEST(Manual, TheReadmesTablesSayWhatTheProgramsTablesSay) {
    const std::string text = source_file("README.md");
    ASSERT_FALSE(text.empty());
    for (Table table : {Table::options, Table::keys, Table::window_keys, Table::controller, Table::environment,
                        Table::exit_statuses}) {
        const std::string expected = program::markdown(table);
        const std::string header = expected.substr(0, expected.find('\n'));
        const std::string found = table_in(text, header);
        // Only an absent table is passed over here; one that is present but differs still fails.
        if (found.empty() && (table == Table::environment || table == Table::exit_statuses)) continue;
        EXPECT_EQ(found, expected) << "README.md's table under " << header
                                   << " should read as `build/program/tarvune_manual --readme` "
                                   << "prints it:\n"
                                   << expected;
    }
}

// The Windows zip's read-me lists the keys and buttons as --help does.
TEST(Manual, TheWindowsReadMeListsTheKeysAsHelpDoes) {
    const std::string text = source_file("packaging/windows/README.txt.in");
    ASSERT_FALSE(text.empty());
    for (Table table : {Table::keys, Table::window_keys, Table::controller})
        EXPECT_NE(text.find(program::plain(table)), std::string::npos)
            << "packaging/windows/README.txt.in should hold, as `tarvune --help` prints it:\n"
            << program::plain(table);
}

TEST(Manual, FillsTheManualPagesAndThePagesMarkers) {
    // The keys are asked for twice, in a roff comment and in an HTML one, since each place needs
    // its own markup.
    const std::string filled = program::filled(
        ".TH X\n.\\\" @options\n.SH KEYS\n.\\\" @keys\n.\\\" @elsewhere\n<span><!-- @keys --></span>\n");
    EXPECT_EQ(filled.find(".\\\" @options"), std::string::npos);
    EXPECT_EQ(filled.find(".\\\" @keys"), std::string::npos);
    EXPECT_NE(filled.find(".\\\" @elsewhere\n"), std::string::npos) << "an unknown marker stays";
    EXPECT_NE(filled.find(".TP\n\\fB\\-h\\fR, \\fB\\-\\-help\\fR\nShow "), std::string::npos) << filled;
    EXPECT_NE(filled.find(".TP\n\\fB\\-\\-scale\\fR \\fIN\\fR\n"), std::string::npos) << filled;
    EXPECT_NE(filled.find("\\fB+ / \\-\\fR"), std::string::npos) << "a key's hyphen is escaped";
    // roff reads a line starting with ' as a control line. At a final newline at + 1 equals the
    // length, which compare accepts as an empty string.
    for (std::size_t at = 0; (at = filled.find('\n', at)) != std::string::npos; ++at)
        EXPECT_NE(filled.compare(at + 1, 1, "'"), 0) << "no line may start as a request";

    // Cut from the span on, so that the roff part can't satisfy the checks below.
    const std::string page = filled.substr(filled.find("<span>"));
    EXPECT_NE(page.find("<kbd>arrows</kbd> steer the figure"), std::string::npos) << page;
    EXPECT_NE(page.find("<kbd>Alt+Enter</kbd> full screen, and back"), std::string::npos) << page;
    EXPECT_EQ(page.find("Ctrl+Up"), std::string::npos) << "the window's own keys are not the page's";
    EXPECT_NE(page.find("<kbd>Pause</kbd> pause; then Tab"), std::string::npos) << "the page's own way out";
}

TEST(Manual, HelpFitsAnEightyColumnTerminal) {
    std::istringstream lines(program::help_text());
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
}

}  // namespace
