/*
 * Schedules one reminder per channel for the next day when the app is paused, and cancels them
 * when it resumes or the component is enabled, so they are meant for a player who is away. Pausing
 * leads through SendNotification to GetINotification, which builds each reminder from the text
 * list; resuming leads to a delayed cancel. A second SendNotification overload schedules a single
 * notification with the caller's own text and time. Everything goes through the manager, and
 * without one the calls do nothing.
 */
#include "services/OfflineNotification.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Serialization.h"
#include "engine/Template.h"
#include "services/QMXCloudManager.h"

void OfflineNotification::Start() {
    if (Platform::LocalNotificationManager* m = manager.Get())
        m->Initialize({{Channel_1, "Morning Channel", "8h"},
                       {Channel_2, "Afternoon Channel", "14h"},
                       {Channel_3, "Night Channel", "21h"}});
}

void OfflineNotification::OnEnable() {
    if (!isRegistered()) return;  // a duplicate that is going
    // The pause callback holds a Ref and tests it, so a call after the component is gone does
    // nothing.
    Engine::Ref<OfflineNotification> self(this);
    if (Platform::LocalNotificationManager* m = manager.Get())
        deliveredListener_ = m->onNotificationDelivered.AddListener([](const Platform::PendingNotification&) {
            // Nothing to do in the game when one arrives while it runs: the phone shows it.
        });
    pauseListener_ = Engine::Application::onApplicationPause().AddListener([self](bool paused) {
        if (self) self->OnApplicationPause(paused);
    });
    // Clears reminders left from an earlier session, as a fresh start brings no resume event to
    // rely on.
    CancelScheduleNotification();
}

// Handles are set to 0 after removal, which marks them as not registered, so a repeated disable
// removes nothing twice.
void OfflineNotification::OnDisable() {
    if (Platform::LocalNotificationManager* m = manager.Get(); m && deliveredListener_)
        m->onNotificationDelivered.RemoveListener(deliveredListener_);
    if (pauseListener_) Engine::Application::onApplicationPause().RemoveListener(pauseListener_);
    deliveredListener_ = 0;
    pauseListener_ = 0;
}

void OfflineNotification::OnApplicationPause(bool paused) {
    if (paused)
        SendNotification();
    else
        CancelScheduleNotification();
}

void OfflineNotification::SendNotification() {
    QMXCloudManager* cloud = QMXCloudManager::Instance();
    // The cloud setting switches the reminders: without the cloud manager, or with a value of 0 or
    // less, none are scheduled.
    if (!cloud || cloud->_enable_offline_notify <= 0) return;
    struct Slot {
        int from, to;
        const std::string& channel;
        int hour;
    };
    // Each entry gives a range of indices into listNotiData, a channel and a local hour. The
    // ranges reach up to index 8, so with fewer than nine texts a pick can miss the list;
    // GetINotification then logs it and only that reminder is left out.
    const Slot slots[] = {{0, 3, Channel_1, 8}, {3, 6, Channel_2, 16}, {6, 9, Channel_3, 21}};
    Platform::LocalNotificationManager* m = manager.Get();
    for (const Slot& slot : slots) {
        int index = Engine::Random::Range(slot.from, slot.to);
        std::optional<Platform::GameNotification> reminder = GetINotification(index, slot.channel, slot.hour);
        if (reminder && m) m->ScheduleNotification(*reminder);
    }
}

// Returns nothing when the index or hour is out of range, or when no notification can be created;
// the caller skips that reminder and goes on with the next.
std::optional<Platform::GameNotification> OfflineNotification::GetINotification(int indexData,
                                                                                const std::string& channel,
                                                                                int fixedHour) {
    Platform::LocalNotificationManager* m = manager.Get();
    if (indexData < 0 || fixedHour < 0 || fixedHour > 23 || indexData >= int(listNotiData.size())) {
        Engine::Log::Error("QMX error GetINotification indexData:", indexData, " fixedHour:", fixedHour);
        return std::nullopt;
    }
    std::optional<Platform::GameNotification> n = m ? m->CreateNotification() : std::nullopt;
    if (!n) return std::nullopt;
    n->title = listNotiData[size_t(indexData)].Title;
    n->body = listNotiData[size_t(indexData)].Body;
    n->group = channel;
    n->shouldAutoCancel = true;
    // Counts from midnight of the next local day, never the current one. With hour 8, a pause at
    // 23:50 on the 5th gives 08:00 on the 6th, and one at 00:10 on the 6th gives 08:00 on the 7th.
    Engine::DateTime tomorrow = localNow().Date().AddDays(1);
    // Rebuilt from ticks to mark the time as local, so the hour is read on the phone's clock.
    n->deliveryTime =
        Engine::DateTime::FromTicks(tomorrow.AddHours(fixedHour).Ticks(), Engine::DateTimeKind::Local);
    return n;
}

void OfflineNotification::SendNotification(const std::string& title, const std::string& body,
                                           Engine::DateTime deliveryTime, std::optional<int> badgeNumber,
                                           bool reschedule, const std::string& channelId,
                                           const std::string& smallIcon, const std::string& largeIcon) {
    Platform::LocalNotificationManager* m = manager.Get();
    std::optional<Platform::GameNotification> n = m ? m->CreateNotification() : std::nullopt;
    if (!n) return;
    n->title = title;
    n->body = body;
    n->deliveryTime = deliveryTime;
    // An empty channel id falls back to the first channel.
    n->group = channelId.empty() ? Channel_1 : channelId;
    n->smallIcon = smallIcon;
    n->largeIcon = largeIcon;
    // Without a badge number the notification keeps the value it was created with.
    if (badgeNumber) n->badgeNumber = badgeNumber;
    m->ScheduleNotification(*n, reschedule);
}

// Returns at once; the cancelling happens about two seconds later in the routine.
void OfflineNotification::CancelScheduleNotification() {
    Engine::Routines::Start(CancelAfterDelay(), this);
}

Engine::Routine OfflineNotification::CancelAfterDelay() {
    Engine::Ref<OfflineNotification> self(this);
    co_await Engine::WaitForSecondsRealtime(2);
    // The component may have been destroyed during the wait, so members are reached only through
    // the checked Ref.
    if (!self) co_return;
    // Cancels everything the manager has scheduled, including notifications sent through the
    // overload with its own text and time.
    if (Platform::LocalNotificationManager* m = self->manager.Get()) m->CancelAllNotifications();
}

// The notifications as the global managers carry them: the component with its notification
// manager beside it, and the reminder texts of assets/templates/OfflineNotification.json.
ENGINE_TEMPLATE("OfflineNotification", [](Engine::GameObject& root, const nlohmann::json& data) {
    // The object stays inactive while it is assembled, so OnEnable and Start run only once the
    // texts are read and the manager is set. Activating it earlier would let both run with no
    // manager.
    root.SetActive(false);
    auto* notifications = root.AddComponent<OfflineNotification>();
    Engine::ReadRecord(data, *notifications, "templates/OfflineNotification.json");
    notifications->manager = root.AddComponent<Platform::LocalNotificationManager>();
    root.SetActive(true);
});
