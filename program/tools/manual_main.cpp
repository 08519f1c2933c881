// The build's writer of what people read: the manual page and the page's
// HTML from their sources, every marker filled in; or the README's tables.
//   tarvune_manual SOURCE OUT
//   tarvune_manual --readme
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "program/manual.h"

namespace {

int readme() {
    using program::Table;
    for (Table table :
         {Table::options, Table::keys, Table::window_keys, Table::controller, Table::environment, Table::exit_statuses})
        std::printf("%s\n", program::markdown(table).c_str());
    return 0;
}

int fill(const char* source, const char* out) {
    std::ifstream in(source, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "tarvune_manual: cannot read %s\n", source);
        return 1;
    }
    std::ofstream file(out, std::ios::binary);
    file << program::filled(text.str());
    file.close();
    if (!file) {
        std::fprintf(stderr, "tarvune_manual: cannot write %s\n", out);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && std::strcmp(argv[1], "--readme") == 0) return readme();
    if (argc == 3) return fill(argv[1], argv[2]);
    std::fputs("usage: tarvune_manual SOURCE OUT | --readme\n", stderr);
    return 2;
}
