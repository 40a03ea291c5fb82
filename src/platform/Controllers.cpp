/*
 * Turns game-controller events into key presses and releases. translate() passes device, button
 * and axis events to the private methods, which keep one Pad for each open controller and answer
 * with a KeyChange, empty when there is nothing to report. A Pad remembers its stick's place and
 * the arrows it holds, because an axis event brings only one of the two axes and an unplugged pad
 * must still let go.
 */
#include "platform/Controllers.h"

#include <algorithm>
#include <cstdlib>

namespace {

struct ButtonKey {
    Uint8 button;
    SDL_Keycode key;
};

// The d-pad's arrows first: their place here is their bit in Pad::dpadHeld.
constexpr ButtonKey BUTTON_KEYS[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDLK_LEFT}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDLK_RIGHT},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, SDLK_UP},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDLK_DOWN},
    {SDL_CONTROLLER_BUTTON_A, SDLK_SPACE},        {SDL_CONTROLLER_BUTTON_START, SDLK_r},
};
// Must match the number of arrows at the head of BUTTON_KEYS.
constexpr int DPAD_ARROWS = 4;

bool isHorizontal(SDL_Keycode arrow) {
    return arrow == SDLK_LEFT || arrow == SDLK_RIGHT;
}

// The arrow a stick at (x, y) holds down, given the one it held before.
SDL_Keycode stickArrow(SDL_Keycode held, int x, int y) {
    // An axis goes down to -32768, whose absolute value fits an int but not the 16 bits it came
    // in.
    const int reachX = std::abs(x);
    const int reachY = std::abs(y);
    const int longer = std::max(reachX, reachY);
    bool horizontal = reachX >= reachY;
    // A new push takes the longer axis, horizontal on a tie. A reach of 10000 does not start a
    // push, but keeps one that has started.
    if (held == SDLK_UNKNOWN) {
        if (longer < Controllers::PUSHED)
            return SDLK_UNKNOWN;
    } else {
        if (longer < Controllers::CENTRED)
            return SDLK_UNKNOWN;
        const bool wasHorizontal = isHorizontal(held);
        const int along = wasHorizontal ? reachX : reachY;
        const int across = wasHorizontal ? reachY : reachX;
        // Multiplied out to stay in whole numbers. With left held at x = -10000, y = 15000
        // compares 30000 > 30000 and keeps left; y = 15001 turns to down.
        const bool turns = across * Controllers::TURN_RATIO_DENOMINATOR >
                           along * Controllers::TURN_RATIO_NUMERATOR;
        // Unequal bools act as exclusive or: a turn swaps the axis, otherwise it is kept.
        horizontal = wasHorizontal != turns;
    }
    if (horizontal)
        return x < 0 ? SDLK_LEFT : SDLK_RIGHT;
    // SDL's y axis grows downward, so a negative y is up.
    return y < 0 ? SDLK_UP : SDLK_DOWN;
}

} // namespace

void Controllers::start() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return;
    for (int device = 0; device < SDL_NumJoysticks(); ++device)
        open(device);
}

KeyChange Controllers::translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // Here `which` is a device index; in the other events handled it is an instance id, which
        // is what find() takes.
        open(event.cdevice.which);
        return {};
    case SDL_CONTROLLERDEVICEREMOVED:
        return close(event.cdevice.which);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (Pad* pad = stillPlugged(event.cbutton.which))
            return button(*pad, event.cbutton);
        return {};
    case SDL_CONTROLLERAXISMOTION:
        if (Pad* pad = stillPlugged(event.caxis.which))
            return axis(*pad, event.caxis);
        return {};
    default:
        return {};
    }
}

// The added event also comes for the pads opened at start.
void Controllers::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex) || find(SDL_JoystickGetDeviceInstanceID(deviceIndex)))
        return;
    Pad pad;
    pad.controller.reset(SDL_GameControllerOpen(deviceIndex));
    if (!pad.controller)
        return; // gone again already, or unusable: the game goes on without it
    pad.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.controller.get()));
    pads.push_back(std::move(pad));
}

// A pad unplugged while it steers lets go of its arrow, and the tank stops.
KeyChange Controllers::close(SDL_JoystickID id) {
    const Pad* pad = find(id);
    if (!pad)
        return {};
    // Gathered before the erase, which closes the controller and invalidates `pad`. An arrow held
    // on the d-pad takes precedence over the stick's; with neither, the key stays SDLK_UNKNOWN and
    // means nothing.
    SDL_Keycode held = pad->stick;
    for (int arrow = 0; arrow < DPAD_ARROWS; ++arrow)
        if (pad->dpadHeld & (1u << arrow))
            held = BUTTON_KEYS[arrow].key;
    pads.erase(pads.begin() + (pad - pads.data()));
    return {held, false};
}

// The pointer lasts only until `pads` next gains or loses an entry.
Controllers::Pad* Controllers::find(SDL_JoystickID id) {
    const auto pad =
        std::find_if(pads.begin(), pads.end(), [id](const Pad& open) { return open.id == id; });
    return pad == pads.end() ? nullptr : &*pad;
}

// SDL 3 sends an unplugged pad's old stick place once more before its removal;
// what a pad says after it has gone is not heard.
Controllers::Pad* Controllers::stillPlugged(SDL_JoystickID id) {
    Pad* pad = find(id);
    return pad && SDL_GameControllerGetAttached(pad->controller.get()) ? pad : nullptr;
}

KeyChange Controllers::button(Pad& pad, const SDL_ControllerButtonEvent& event) {
    const auto known =
        std::find_if(std::begin(BUTTON_KEYS), std::end(BUTTON_KEYS),
                     [&event](const ButtonKey& key) { return key.button == event.button; });
    if (known == std::end(BUTTON_KEYS))
        return {};
    const bool pressed = event.state == SDL_PRESSED;
    const auto place = known - std::begin(BUTTON_KEYS);
    if (place < DPAD_ARROWS) {
        // Up is third in the table, so its bit is 1 << 2 = 4.
        const auto bit = static_cast<std::uint8_t>(1u << place);
        pad.dpadHeld =
            static_cast<std::uint8_t>(pressed ? pad.dpadHeld | bit : pad.dpadHeld & ~bit);
    }
    return {known->key, pressed};
}

KeyChange Controllers::axis(Pad& pad, const SDL_ControllerAxisEvent& event) {
    if (event.axis == SDL_CONTROLLER_AXIS_LEFTX)
        pad.stickX = event.value;
    else if (event.axis == SDL_CONTROLLER_AXIS_LEFTY)
        pad.stickY = event.value;
    else
        return {};
    const SDL_Keycode held = stickArrow(pad.stick, pad.stickX, pad.stickY);
    // The stick reports many small movements; only a change of arrow becomes a key change.
    if (held == pad.stick)
        return {};
    const SDL_Keycode before = pad.stick;
    pad.stick = held;
    if (held == SDLK_UNKNOWN)
        return {before, false};
    // A KeyChange holds one key, so a turn from left to up reports just the press of up.
    return {held, true};
}
