#pragma once
// Local stand-in for the phone's local notifications: a component that registers channels,
// creates, schedules and cancels notifications and raises an event when one is delivered while the
// game runs. The scheduled notifications are kept in notifications.json in the data folder (as the
// phone keeps them after the game has gone), and every schedule, cancel and delivery is written to
// the trace as "notification". In the window a delivered notification shows as a card.
//
// A due notification is looked for once per real second, against the earliest delivery time only,
// so the cost per frame does not grow with the number scheduled.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/JsonFile.h"

namespace Platform {

struct GameNotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

struct GameNotification {
    int id = 0;
    std::string title;
    std::string body;
    std::string group;  // the channel id
    bool shouldAutoCancel = false;
    std::optional<Engine::DateTime> deliveryTime;  // local time; none: at once
    std::string smallIcon;
    std::string largeIcon;
    std::optional<int> badgeNumber;
};

// A notification the manager holds for later.
struct PendingNotification {
    GameNotification notification;
    bool reschedule = false;
};

class LocalNotificationManager : public Engine::Component {
public:
    // Registers the channels; notifications can be made from then on.
    void Initialize(std::vector<GameNotificationChannel> channels);
    bool Initialized() const { return initialized_; }
    const std::vector<GameNotificationChannel>& Channels() const { return channels_; }

    // A new notification with a fresh id; none before Initialize.
    std::optional<GameNotification> CreateNotification();
    // Schedules it with its reschedule flag (kept by the phone across restarts).
    void ScheduleNotification(const GameNotification& notification, bool reschedule = false);
    void CancelAllNotifications();
    const std::vector<PendingNotification>& PendingNotifications();

    // Delivers every notification due at `now` (the once-per-second check calls it with the clock).
    void DeliverDue(Engine::DateTime now);

    Engine::CallbackList<const PendingNotification&> onNotificationDelivered;

protected:
    void Update() override;

private:
    void Load();
    void Keep();
    void UpdateEarliest();

    bool initialized_ = false;
    bool loaded_ = false;
    int nextId_ = 1;
    std::vector<GameNotificationChannel> channels_;
    std::vector<PendingNotification> pending_;
    std::optional<Engine::DateTime> earliest_;
    double nextCheck_ = 0;
    Engine::JsonFile file_{"notifications.json"};
};

}  // namespace Platform
