/*
 * Builds the text forms of the program's reference: the --help text, Markdown tables, roff for the
 * manual page and a line of HTML. rows() brings the options, keys, variables and statuses to one
 * shape, which plain(), markdown() and roff_table() lay out, so a new entry in those lists reaches
 * them without a change here. filled() puts the roff and HTML forms in place of the markers in a
 * given text.
 */
#include "program/manual.h"

#include <algorithm>
#include <vector>

#include "program/options.h"
#include "program/reference.h"

namespace program {

namespace {

constexpr std::size_t kHelpWidth = 79;
constexpr std::size_t kHelpColumn = 23;  // where --help's descriptions start

// One line of a table: an option (its letter, "--name" and value) or a key,
// variable or status (its name alone).
struct Row {
    char letter;
    std::string name;
    const char* value;
    const char* does;
    const char* more;
};

std::vector<Row> rows(Table table) {
    std::vector<Row> out;
    if (table == Table::options)
        for (const Option& o : options())
            out.push_back({o.letter, std::string("--") + o.name, o.value, o.help, o.more});
    // The last case also catches the option, environment and status tables, but the test below
    // keeps scope from being used for them.
    const Scope scope = table == Table::keys          ? Scope::game
                        : table == Table::window_keys ? Scope::window
                                                      : Scope::controller;
    if (table == Table::keys || table == Table::window_keys || table == Table::controller)
        for (const Key& k : keys())
            if (k.scope == scope) out.push_back({0, k.keys, nullptr, k.does, k.more});
    // The other tables give an empty span here, so a table is filled by just one of the three
    // loops.
    for (const Item& item : table == Table::environment     ? environment()
                            : table == Table::exit_statuses ? exit_statuses()
                                                            : std::span<const Item>())
        out.push_back({0, item.name, nullptr, item.does, item.more});
    return out;
}

// What a row says as whole sentences: "does" with a capital and a full stop, then "more".
std::string sentences(const Row& row) {
    std::string text = row.does;
    // Only a to z is raised; a text that starts with a digit or a sign stays as it is. "ends the
    // run" with the further text "Nothing is kept." becomes "Ends the run. Nothing is kept.", so
    // does must come without its full stop.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = char(text[0] - 'a' + 'A');
    text += '.';
    if (row.more) text += std::string(" ") + row.more;
    return text;
}

// `text` broken into lines of at most kHelpWidth, each after `indent` spaces
// but the first, which goes on from `line`.
std::string wrapped(std::string line, const std::string& text) {
    // The length of line sets the indent, whatever it holds: plain() passes names padded to 23,
    // leaving 56 characters for the text.
    const std::size_t indent = line.size();
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        // The first test asks whether this line has a word yet; a word wider than the room stands
        // alone and runs past the width instead of leaving an empty line before it. A line of 70
        // takes a word of 8 (70 + 1 + 8 = 79) but not one of 9.
        if (line.size() > indent && line.size() + 1 + word.size() > kHelpWidth) {
            out += line + '\n';
            line = std::string(indent, ' ');
        }
        if (line.size() > indent) line += ' ';
        line += word;
        start = end + 1;
    }
    return out + line + '\n';
}

// Text as roff reads it: hyphens and backslashes escaped, no line taken for a request.
std::string roff_text(const std::string& text) {
    std::string out;
    bool line_start = true;
    for (char c : text) {
        // roff takes a line that starts with a full stop or an apostrophe as a request; the
        // zero-width \& in front makes it text. Pass plain text only: the backslash of a font
        // change such as \fB would be escaped and printed.
        if (line_start && (c == '.' || c == '\'')) out += "\\&";
        out += c == '-' ? "\\-" : c == '\\' ? "\\e" : std::string(1, c);
        line_start = c == '\n';
    }
    return out;
}

// Each sentence on a line of its own, as roff wants them.
std::string sentence_lines(std::string text) {
    for (std::size_t at = text.find(". "); at != std::string::npos; at = text.find(". ", at))
        text.replace(at, 2, ".\n");
    return text;
}

std::string roff_table(Table table) {
    std::string text;
    for (const Row& row : rows(table)) {
        std::string names = row.letter ? std::string("\\fB\\-") + row.letter + "\\fR, " : "";
        names += "\\fB" + roff_text(row.name) + "\\fR";
        if (row.value) names += std::string(" \\fI") + row.value + "\\fR";
        // The line after .TP is the tag, the rest its indented description. Sentences are split
        // before roff_text() so that it sees the new line starts.
        text += ".TP\n" + names + '\n' + roff_text(sentence_lines(sentences(row))) + '\n';
    }
    return text;
}

std::string roff_notes() {
    std::string text;
    for (const char* note : key_notes()) text += ".PP\n" + roff_text(sentence_lines(note)) + '\n';
    return text;
}

std::string html_text(const std::string& text) {
    std::string out;
    // Going character by character keeps the & of an inserted &lt; from being escaped again.
    for (char c : text) out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
    return out;
}

// The keys the page takes, the game's and its own, on one line.
std::string page_help() {
    std::string text;
    for (const Key& k : keys()) {
        if (k.scope == Scope::window || k.scope == Scope::controller) continue;
        if (!text.empty()) text += " · ";
        text += "<kbd>" + html_text(k.keys) + "</kbd> " + html_text(k.does);
    }
    return text + ".";
}

void replace_all(std::string& text, const std::string& marker, const std::string& by) {
    // The search goes on after the inserted text. Otherwise the change of | to \| in markdown()
    // would find its own | again and never end. The marker must not be empty, as an empty one
    // matches everywhere.
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + by.size()))
        text.replace(at, marker.size(), by);
}

}  // namespace

std::string plain(Table table) {
    std::string text;
    for (const Row& row : rows(table)) {
        // Four spaces stand where "-x, " would, so that the long names line up.
        std::string names = row.letter ? std::string("-") + row.letter + ", " : table == Table::options ? "    " : "";
        names += row.name + (row.value ? std::string(" ") + row.value : "");
        std::string line = "  " + names;
        // A line of 21 characters still leaves two spaces before the description; from 22 on the
        // names stand alone, and the emptied line becomes a blank indent.
        if (line.size() + 2 > kHelpColumn) {  // the description on a line of its own
            text += line + '\n';
            line.clear();
        }
        line.resize(kHelpColumn, ' ');
        text += wrapped(line, row.does);
    }
    return text;
}

std::string help_text() {
    std::string text =
        "Usage: tarvune [OPTION]...\n"
        "Tarvune I: steer the figure to the gift and keep clear of the balls.\n"
        "\n"
        "Options:\n" +
        plain(Table::options) + "\nKeys:\n" + plain(Table::keys) + "Keys of the window (the game never sees them):\n" +
        plain(Table::window_keys);
    for (const char* note : key_notes()) text += wrapped("", note);
    text += "\nA game controller's buttons:\n" + plain(Table::controller);
    return text + "\nEnvironment:\n" + plain(Table::environment) + "\nExit status:\n" + plain(Table::exit_statuses);
}

std::string markdown(Table table) {
    const char* heading = table == Table::options       ? "option"
                          : table == Table::keys        ? "key"
                          : table == Table::window_keys ? "window key"
                          : table == Table::controller  ? "button"
                          : table == Table::environment ? "environment variable"
                                                        : "exit status";
    const char* says = table == Table::exit_statuses ? "what it means" : "what it does";
    std::string text = std::string("| ") + heading + " | " + says + " |\n|---|---|\n";
    for (const Row& row : rows(table)) {
        const bool code = table == Table::options || table == Table::environment;
        std::string names = row.letter ? std::string("`-") + row.letter + "`, " : "";
        names += (code ? "`" : "") + row.name + (row.value ? std::string(" ") + row.value : "") + (code ? "`" : "");
        // The README gives the options in brief: the manual page has the rest.
        std::string cell =
            sentences(table == Table::options ? Row{row.letter, row.name, row.value, row.does, nullptr} : row);
        // A bare | in the text would end the table cell.
        replace_all(cell, "|", "\\|");
        text += "| " + names + " | " + cell + " |\n";
    }
    return text;
}

std::string filled(std::string text) {
    const std::pair<const char*, std::string> markers[] = {
        {".\\\" @options", roff_table(Table::options)},
        {".\\\" @keys", roff_table(Table::keys)},
        {".\\\" @window-keys", roff_table(Table::window_keys)},
        {".\\\" @key-notes", roff_notes()},
        {".\\\" @controller", roff_table(Table::controller)},
        {".\\\" @environment", roff_table(Table::environment)},
        {".\\\" @exit-statuses", roff_table(Table::exit_statuses)},
        {"<!-- @keys -->", page_help()},
    };
    for (const auto& [marker, by] : markers) {
        // A manual page's marker is a whole line; its table ends with a newline already.
        const bool line = marker[0] == '.';
        // With the newline in the pattern the marker's whole line goes, leaving no empty line
        // after the table; a marker at the very end without a newline is not replaced. The HTML
        // marker is replaced within its line.
        replace_all(text, line ? std::string(marker) + '\n' : marker, by);
    }
    return text;
}

}  // namespace program
