/*
 * Feeds user_dir small user-dirs.dirs texts and compares the folder it finds for one name with the
 * one expected, an empty string where no line counts.
 */
#include "platform/system/user_dirs.h"

#include <gtest/gtest.h>

namespace {

// What xdg-user-dirs-update writes, and what people write by hand.
TEST(UserDirs, FindsTheFolderOfAName) {
    // $HOME is replaced only as a whole name, so $HOMEWORK gives nothing, and neither does a shell
    // command in the quotes. The last line of a name wins: $HOME/a and then $HOME/b give
    // /home/ana/b.
    const struct {
        const char* text;
        const char* folder;
    } cases[] = {
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/home/ana/Bilder"},
        {"XDG_PICTURES_DIR=\"$HOME/Imágenes\"", "/home/ana/Imágenes"},
        {"XDG_PICTURES_DIR=\"/srv/fotos\"\n", "/srv/fotos"},
        {"  XDG_PICTURES_DIR=\"$HOME\"\n", "/home/ana"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Shots\\\"\"\n", "/home/ana/My \"Shots\""},
        {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", "/home/ana/b"},
        {"XDG_VIDEOS_DIR=\"$HOME/Videos\"\n", ""},
        {"#XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", ""},
        {"XDG_PICTURES_DIR=\"relative/Bilder\"\n", ""},
        {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", ""},
        {"XDG_PICTURES_DIR=\"$HOME/unclosed\n", ""},
        {"XDG_PICTURES_DIR=$HOME/unquoted\n", ""},
        {"XDG_PICTURES_DIR_OLD=\"$HOME/x\"\n", ""},
        {"XDG_PICTURES_DIR=\"$(rm -rf ~)\"\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(sdl::user_dir(c.text, "XDG_PICTURES_DIR", "/home/ana"), c.folder);
    }
    // Put in place of $HOME, an empty home would make this /Bilder, an absolute path at the root,
    // so no folder is the answer.
    EXPECT_EQ(sdl::user_dir("XDG_PICTURES_DIR=\"$HOME/Bilder\"", "XDG_PICTURES_DIR", ""), "") << "no home";
}

}  // namespace
