// Vantel: one ship, one boss, three phases.
#include <memory>

#include "platform/sdl_backend.h"
#include "player/zozodadov_type_a.h"
#include "shell/run_game.h"
#include "stage/ultra_stage.h"

int main() {
    platform::SdlBackend backend;
    // Makers rather than objects: GameRun::Start calls them only once the platform is up, stage
    // first.
    const GameParts parts{
        [] { return std::make_unique<UltraStage>(); },
        [] { return std::make_unique<ZozodadovTypeA>(); },
    };
    // Won, lost and quit all exit with 0; only NoPlatform gives -1.
    return ExitCode(RunGame(backend, parts));
}
