#pragma once
// The full-screen cards the stand-ins show in the window, so a person can walk every path of a
// service by hand: a video or an interstitial is a card the player closes, a purchase asks for
// confirmation. A card is drawn on its own root canvas above everything else and survives scene
// loads; its buttons are named so an input script can press them ("AdCardClose", "StoreConfirmYes").
//
// Headless runs show no cards (the stand-ins answer from their scripts instead) unless a test asks
// for them with SetPresentCards.

#include <functional>
#include <string>
#include <vector>

#include "engine/Handle.h"

namespace Engine {
class GameObject;
}

namespace Platform {

struct CardButton {
    std::string name;   // the button object's name, for input scripts
    std::string label;  // its text
    std::function<void()> onClick;
};

class StandInCard {
public:
    // Whether the stand-ins show cards: in the window, or when a test asked for them.
    static bool PresentCards();
    static void SetPresentCards(bool present);

    // Opens a card; a button's click runs its callback (which usually closes the card).
    static Engine::Ref<Engine::GameObject> Show(const std::string& name, const std::string& title,
                                                const std::string& body, std::vector<CardButton> buttons);
    // Replaces the body text (a countdown); nothing when the card is gone.
    static void SetBody(const Engine::Ref<Engine::GameObject>& card, const std::string& body);
    static void Close(const Engine::Ref<Engine::GameObject>& card);
};

}  // namespace Platform
