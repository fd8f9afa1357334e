#pragma once
// Local notifications that bring the player back. When the application goes to the background it
// schedules three reminders for the next calendar day, morning, afternoon and night, if remote
// configuration allows it ("enable_offline_notify" above 0); when it comes back, and at every
// start, everything still scheduled is cancelled 2 s of real time later (the daily-reward reminder
// too). It also schedules single notifications on request (the daily reward's reminder).
//
// The cancel waits on real time, so it also runs while the run is frozen at speed 0.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/CallbackList.h"
#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "framework/core/Singleton.h"
#include "platform/LocalNotificationManager.h"

// One reminder text.
struct NotificationData {
    std::string Title;
    std::string Body;

    template <class V>
    void Fields(V& v) {
        v("Title", Title);
        v("Body", Body);
    }
};

class OfflineNotification : public ZentrikEngine::Core::PersistentSingleton<OfflineNotification> {
public:
    static inline const std::string Channel_1 = "8h";
    static inline const std::string Channel_2 = "16h";
    static inline const std::string Channel_3 = "21h";

    Engine::Ref<Platform::LocalNotificationManager> manager;  // may be absent
    // Entries 0 to 2 for the morning, 3 to 5 for the afternoon, 6 to 8 for the night.
    std::vector<NotificationData> listNotiData;

    // The local clock the schedule is taken from (tests set it).
    std::function<Engine::DateTime()> localNow = [] { return Engine::DateTime::Now(); };

    // The three daily reminders (called when the application pauses).
    void SendNotification();
    // One notification; an empty channel means "8h", a badge is set only when given.
    void SendNotification(const std::string& title, const std::string& body, Engine::DateTime deliveryTime,
                          std::optional<int> badgeNumber = std::nullopt, bool reschedule = false,
                          const std::string& channelId = "", const std::string& smallIcon = "",
                          const std::string& largeIcon = "");
    // One daily reminder for tomorrow at fixedHour:00, or none (logged) when the index or the hour
    // is out of range.
    std::optional<Platform::GameNotification> GetINotification(int indexData, const std::string& channel,
                                                               int fixedHour);
    // Cancels everything 2 s of real time later.
    void CancelScheduleNotification();

    template <class V>
    void Fields(V& v) {
        v("listNotiData", listNotiData);
    }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine CancelAfterDelay();
    void OnApplicationPause(bool paused);

    Engine::CallbackList<bool>::Id pauseListener_ = 0;
    Engine::CallbackList<const Platform::PendingNotification&>::Id deliveredListener_ = 0;
};
