// The names Windows keeps for its devices in every folder, whatever follows
// their first dot: a recording is refused before anyone plays, as naming a
// device, forced or not, and nothing reads one as a file.
#include <filesystem>

#include "platform/demo/file.h"
#include "platform/io/small_file.h"
#include "tests/harness.h"

namespace {

TEST(DeviceNames, ARecordingNamedAfterADeviceIsRefusedUpFront) {
    TempDir dir;
    for (const std::string name :
         {"NUL", "CON", "COM1", "aux.demo", "LPT1.demo", "lpt2.tar.demo", "Prn .demo", "CONOUT$", "COM\xC2\xB9.demo"}) {
        for (const std::string& path : {name, dir.path + "\\" + name, dir.path + "/" + name}) {
            for (bool force : {false, true}) {
                demo::Output out;
                std::string error;
                EXPECT_FALSE(out.open(path, force, error)) << path;
                EXPECT_EQ(error, path + ": names a device, not a file");
            }
            std::string text, why;
            EXPECT_FALSE(io::read_file(path, 64, text, why)) << path;
        }
    }
    // Names that only look like one are files.
    for (const std::string name : {"COM10.demo", "LPT.demo", "console.demo", "nul-game.demo", "aux_1.demo"}) {
        demo::Output out;
        std::string error;
        EXPECT_TRUE(out.open(dir.path + "\\" + name, false, error)) << error;
    }
}

}  // namespace
