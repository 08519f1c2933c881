// SDL started without a session bus launched for it, and with the
// desktop's own bus left for it to find.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/system/session_bus.h"
#include "tests/temp_name.h"

namespace {

// The variable as it is now: nullopt when it is not set, an empty string when it is set to
// nothing, which the tests keep apart. The value is copied, since a later setenv or unsetenv may
// make getenv's pointer stale.
std::optional<std::string> address() {
    const char* value = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void set_or_unset(const char* name, const std::optional<std::string>& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

// A folder for $XDG_RUNTIME_DIR, with a listening socket, a plain file or
// nothing at all as its "bus".
class SystemSessionBus : public testing::Test {
protected:
    void SetUp() override {
        saved_address_ = address();
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (runtime) saved_runtime_ = runtime;
        folder_ = temp_pattern("tarvune-bus");
        ASSERT_NE(mkdtemp(folder_.data()), nullptr);
    }
    void TearDown() override {
        if (socket_ >= 0) close(socket_);
        // Closing a Unix socket leaves its name in the folder, and rmdir takes only an empty
        // folder, so the name goes first. A test that made no bus has nothing here, and the failed
        // remove does no harm.
        std::remove((folder_ + "/bus").c_str());
        rmdir(folder_.c_str());
        set_or_unset("DBUS_SESSION_BUS_ADDRESS", saved_address_);
        set_or_unset("XDG_RUNTIME_DIR", saved_runtime_);
    }
    void listen_on_bus() {
        socket_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un where{};
        where.sun_family = AF_UNIX;
        std::snprintf(where.sun_path, sizeof where.sun_path, "%s/bus", folder_.c_str());
        ASSERT_EQ(bind(socket_, reinterpret_cast<sockaddr*>(&where), sizeof where), 0);
        // A stream socket that is bound but not listening refuses connections; nothing here
        // accepts one, as the queue is enough for a connect to succeed.
        ASSERT_EQ(listen(socket_, 1), 0);
    }
    // The address SDL's start sees, and the one left after it.
    std::pair<std::optional<std::string>, std::optional<std::string>> seen() {
        std::optional<std::string> during;
        sdl::without_bus_launch([&] { during = address(); });
        return {during, address()};
    }

    std::string folder_;
    int socket_ = -1;
    std::optional<std::string> saved_address_, saved_runtime_;
};

TEST_F(SystemSessionBus, ABusThatRunsIsLeftToBeFound) {
    setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
    // The folder has no bus yet, so the given address alone decides; an empty one counts as given
    // too and is left as it is.
    for (const char* given : {"unix:path=/run/user/1000/bus", ""}) {
        setenv("DBUS_SESSION_BUS_ADDRESS", given, 1);
        const auto [during, after] = seen();
        EXPECT_EQ(during, given);
        EXPECT_EQ(after, given);
    }
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    listen_on_bus();
    const auto [during, after] = seen();
    EXPECT_EQ(during, std::nullopt) << "the user's bus socket";
    EXPECT_EQ(after, std::nullopt);
}

TEST_F(SystemSessionBus, NoBusKnownLaunchesNoneAndTheEnvironmentComesBack) {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // A name called bus is not enough: this plain file must count as no bus, like the empty and
    // the unset XDG_RUNTIME_DIR in the turns below.
    std::ofstream(folder_ + "/bus") << "not a socket";
    for (const char* runtime : {folder_.c_str(), "", static_cast<const char*>(nullptr)}) {
        set_or_unset("XDG_RUNTIME_DIR", runtime ? std::optional<std::string>(runtime) : std::nullopt);
        const auto [during, after] = seen();
        // The disabled address is there only while the callback runs; afterwards the variable is
        // unset again, not left empty.
        EXPECT_EQ(during, "disabled:") << (runtime ? runtime : "no XDG_RUNTIME_DIR");
        EXPECT_EQ(after, std::nullopt);
    }
}

}  // namespace
