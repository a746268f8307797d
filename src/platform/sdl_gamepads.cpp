#include "platform/sdl_gamepads.h"

#include <SDL2/SDL.h>

namespace platform {

namespace {

// SDL's buttons, by position in its standard layout, as our pad controls.
struct ButtonMapping {
    SDL_GameControllerButton button;
    PadControl control;
};
constexpr ButtonMapping kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadControl::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadControl::DpadRight},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadControl::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadControl::DpadLeft},
    {SDL_CONTROLLER_BUTTON_A, PadControl::South},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadControl::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadControl::RightShoulder},
};

PadReading readPad(SDL_GameController* controller) {
    PadReading reading;
    for (const ButtonMapping& m : kButtons) {
        if (SDL_GameControllerGetButton(controller, m.button) != 0) reading.buttons.add(m.control);
    }
    reading.stickX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    reading.stickY = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
    return reading;
}

}  // namespace

SdlGamepads::~SdlGamepads() {
    stop();
}

bool SdlGamepads::start() {
    if (started_) return true;
    // Buttons by position, not by the letter printed on them: on Nintendo pads, whose A sits
    // east, the fire button stays the south one.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return started_;
}

void SdlGamepads::stop() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    pads_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started_ = false;
}

void SdlGamepads::handleEvent(const SDL_Event& event) {
    if (!started_) return;
    if (event.type == SDL_CONTROLLERDEVICEADDED) open(event.cdevice.which);
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) close(event.cdevice.which);
}

void SdlGamepads::refresh() {
    for (auto& [id, pad] : pads_) {
        // A controller pulled out between its removal event and now reads as nothing held.
        pad.reading =
            SDL_GameControllerGetAttached(pad.controller) ? readPad(pad.controller) : PadReading{};
    }
}

PadSet SdlGamepads::held() const {
    PadSet held;
    for (const auto& [id, pad] : pads_) held |= padControls(pad.reading);
    return held;
}

void SdlGamepads::open(int deviceIndex) {
    // The added event carries a device index; everything after it an instance id.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || pads_.contains(id)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) return;
    pads_[id] = Pad{controller, readPad(controller)};
}

void SdlGamepads::close(int instanceId) {
    const auto it = pads_.find(instanceId);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
}

}  // namespace platform
