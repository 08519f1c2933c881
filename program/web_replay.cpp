// The page's test program: the replay of the demo the page was given, on the
// web backend, as fast as it goes.
#include "game/flow/flow.h"
#include "platform/demo/file.h"
#include "platform/demo/player.h"
#include "platform/demo/relay.h"
#include "platform/host.h"
#include "platform/web/web_backend.h"

namespace {

constexpr char kDemo[] = "/replay.demo";

// The page without its pace: every delay is over at once (but still lets the
// browser run), so that a replay goes as fast as the machine goes.
class Unpaced final : public demo::Relay {
public:
    using Relay::Relay;
    void wait(unsigned, device::Input& input) override { screen_.wait(0, input); }
};

int replay(web::Backend& backend) {
    std::string error;
    const auto demo = demo::load(kDemo, error);
    if (!demo) {
        web::replayed(error);
        return 2;
    }
    Unpaced screen(backend);
    demo::Player player(*demo, screen, demo::Player::Pace::flat_out);
    const int status = device::run(player, tarvune::main);
    web::replayed(player.verdict(status));
    return status;
}

}  // namespace

int main() {
    device::config() = {{"/fonts/Uni2-VGA8.psf"}, {"/fonts"}};
    web::Backend backend;
    const int status = web::demo_given(kDemo) ? replay(backend) : 2;
    web::ended(status);
    return status;
}
