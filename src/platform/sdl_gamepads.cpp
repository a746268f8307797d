#include "platform/sdl_gamepads.h"

#include <SDL2/SDL.h>

namespace platform {

namespace {

PadReading readPad(SDL_GameController* controller) {
    auto button = [controller](SDL_GameControllerButton b) {
        return SDL_GameControllerGetButton(controller, b) != 0;
    };
    PadReading reading;
    reading.dpadUp = button(SDL_CONTROLLER_BUTTON_DPAD_UP);
    reading.dpadDown = button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    reading.dpadLeft = button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    reading.dpadRight = button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    reading.south = button(SDL_CONTROLLER_BUTTON_A);
    reading.leftShoulder = button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    reading.rightShoulder = button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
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

bool SdlGamepads::holdsKey(int keyCode) const {
    for (const auto& [id, pad] : pads_) {
        if (padHoldsKey(pad.reading, keyCode)) return true;
    }
    return false;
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
