// The options, keys, environment and exit statuses written out for people:
// --help, the manual page's sections, the README's tables, the page's help.
#pragma once

#include "program/layer.h"

#include <string>

namespace program {

enum class Table { options, keys, window_keys, controller, environment, exit_statuses };

// The text --help prints.
std::string help_text();

// `table` as --help prints it: two columns of text, each line indented.
std::string plain(Table table);

// `table` as the README has it: a Markdown table, its header first; the
// options in brief.
std::string markdown(Table table);

// `text` with every marker filled in: a line `.\" @NAME` of the manual page's
// source becomes that table's paragraphs (NAME: options, keys, window-keys,
// key-notes, controller, environment, exit-statuses), and `<!-- @keys -->` in the page
// becomes the page's help. An unknown NAME is left as it stands.
std::string filled(std::string text);

}  // namespace program
