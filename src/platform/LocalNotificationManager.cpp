/*
 * Holds pending notifications in memory, mirrors them to a JSON file and hands each one out once
 * its delivery time has come. Load fills the list from the file once, and each later change to the
 * list is followed by Keep, which rewrites the file and refreshes the cached earliest time. Update
 * compares the clock with that cached time alone and leaves the scan of the list to DeliverDue. It
 * does not load by itself, so it finds nothing due until another method has loaded the file.
 */
#include "platform/LocalNotificationManager.h"

#include "engine/Log.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "platform/StandInCard.h"

namespace Platform {

namespace {

// Keep fills this struct by position, so the order of the members matters: swapping two strings
// would still compile but save them under each other's names. Fields works by name and may list
// them in another order.
struct SavedNotification {
    int id = 0;
    std::string title, body, group, smallIcon, largeIcon;
    bool shouldAutoCancel = false;
    std::string deliveryTime;  // round-trip text, empty for none
    int badgeNumber = -1;      // -1: none
    bool reschedule = false;
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("title", title);
        v("body", body);
        v("group", group);
        v("shouldAutoCancel", shouldAutoCancel);
        v("deliveryTime", deliveryTime);
        v("smallIcon", smallIcon);
        v("largeIcon", largeIcon);
        v("badgeNumber", badgeNumber);
        v("reschedule", reschedule);
    }
};

struct SavedSchedule {
    int nextId = 1;
    std::vector<SavedNotification> scheduled;
    template <class V>
    void Fields(V& v) {
        v("nextId", nextId);
        v("scheduled", scheduled);
    }
};

nlohmann::json Describe(const GameNotification& n) {
    return {{"id", n.id},
            {"title", n.title},
            {"channel", n.group},
            {"deliveryTime", n.deliveryTime ? n.deliveryTime->ToString("yyyy-MM-dd HH:mm:ss") : ""}};
}

}  // namespace

void LocalNotificationManager::Initialize(std::vector<GameNotificationChannel> channels) {
    channels_ = std::move(channels);
    initialized_ = true;
    Load();
}

std::optional<GameNotification> LocalNotificationManager::CreateNotification() {
    if (!initialized_) return std::nullopt;
    // Loading first matters because it can raise nextId_ above the ids handed out in an earlier
    // run. The raised counter reaches the file with the next Keep, not here.
    Load();
    GameNotification n;
    n.id = nextId_++;
    return n;
}

void LocalNotificationManager::ScheduleNotification(const GameNotification& notification, bool reschedule) {
    Load();
    pending_.push_back({notification, reschedule});
    nlohmann::json fields = Describe(notification);
    fields["action"] = "scheduled";
    Engine::Trace::Event("notification", std::move(fields));
    Keep();
}

void LocalNotificationManager::CancelAllNotifications() {
    // Without this, a later Load would bring the saved notifications back after the cancel. The
    // trace line comes before the clear because it reports how many were dropped.
    Load();
    Engine::Trace::Event("notification", {{"action", "cancelled"}, {"count", pending_.size()}});
    pending_.clear();
    Keep();
}

const std::vector<PendingNotification>& LocalNotificationManager::PendingNotifications() {
    // The caller gets the live list, so scheduling, cancelling or delivering changes it and can
    // invalidate iterators into it.
    Load();
    return pending_;
}

void LocalNotificationManager::Update() {
    if (Engine::Time::unscaledTime() < nextCheck_) return;
    nextCheck_ = Engine::Time::unscaledTime() + 1;
    if (earliest_ && *earliest_ <= Engine::DateTime::Now()) DeliverDue(Engine::DateTime::Now());
}

void LocalNotificationManager::DeliverDue(Engine::DateTime now) {
    Load();
    std::vector<PendingNotification> due;
    std::erase_if(pending_, [&](const PendingNotification& p) {
        // A notification without a time counts as due, which matches the MinValue that
        // UpdateEarliest gives it.
        bool isDue = !p.notification.deliveryTime || *p.notification.deliveryTime <= now;
        if (isDue) due.push_back(p);
        return isDue;
    });
    if (due.empty()) return;
    // The shortened list is saved before any listener runs. A listener may therefore schedule or
    // cancel freely: the loop below walks its own copies, and a delivered entry is already gone
    // from pending_ and the saved data.
    Keep();
    for (const PendingNotification& p : due) {
        nlohmann::json fields = Describe(p.notification);
        fields["action"] = "delivered";
        Engine::Trace::Event("notification", std::move(fields));
        if (StandInCard::PresentCards()) {
            // The button's callback needs the card, but Show returns it only after the callback
            // has been built. Both share this slot, which is filled once Show returns.
            auto card = std::make_shared<Engine::Ref<Engine::GameObject>>();
            *card = StandInCard::Show("NotificationCard", p.notification.title, p.notification.body,
                                      {{"NotificationClose", "OK", [card] { StandInCard::Close(*card); }}});
        }
        onNotificationDelivered.Invoke(p);
    }
}

void LocalNotificationManager::Load() {
    if (loaded_) return;
    // Set before the reading, so a file that fails to read is tried only once per component.
    loaded_ = true;
    nlohmann::json& data = file_.Data();
    SavedSchedule saved;
    if (!data.empty() && !Engine::ReadRecord(data, saved, file_.path().string()))
        Engine::Log::Warning(file_.path().string(), ": some scheduled notifications could not be read");
    // Taking the larger value keeps the counter from going backwards: with nextId_ at 1 and 8 in
    // the file, the next id is 8.
    nextId_ = std::max(nextId_, saved.nextId);
    for (const SavedNotification& s : saved.scheduled) {
        GameNotification n;
        n.id = s.id;
        n.title = s.title;
        n.body = s.body;
        n.group = s.group;
        n.shouldAutoCancel = s.shouldAutoCancel;
        n.smallIcon = s.smallIcon;
        n.largeIcon = s.largeIcon;
        if (s.badgeNumber >= 0) n.badgeNumber = s.badgeNumber;
        Engine::DateTime at;
        if (!s.deliveryTime.empty()) {
            if (Engine::DateTime::TryParseExact(s.deliveryTime, "O", at))
                n.deliveryTime = at;
            else
                Engine::Log::Warning(file_.path().string(), ": notification ", s.id,
                                     " has an unreadable deliveryTime; it is delivered at once");
        }
        pending_.push_back({n, s.reschedule});
    }
    UpdateEarliest();
}

// Rewrites the whole schedule from pending_, so it must run after the list has changed, not
// before. An absent time is saved as empty text and an absent badge as -1, which Load turns back
// into empty optionals.
void LocalNotificationManager::Keep() {
    SavedSchedule saved;
    saved.nextId = nextId_;
    for (const PendingNotification& p : pending_) {
        const GameNotification& n = p.notification;
        saved.scheduled.push_back({n.id, n.title, n.body, n.group, n.smallIcon, n.largeIcon,
                                   n.shouldAutoCancel, n.deliveryTime ? n.deliveryTime->ToString("O") : "",
                                   n.badgeNumber.value_or(-1), p.reschedule});
    }
    file_.Data() = Engine::WriteRecord(saved);
    file_.Commit();
    UpdateEarliest();
}

void LocalNotificationManager::UpdateEarliest() {
    earliest_.reset();
    for (const PendingNotification& p : pending_) {
        // An entry without a time sorts before all others, so one such entry beside one for 10:00
        // makes the next check deliver at once. With no entries earliest_ stays empty and Update
        // does nothing.
        Engine::DateTime at = p.notification.deliveryTime.value_or(Engine::DateTime::MinValue());
        if (!earliest_ || at < *earliest_) earliest_ = at;
    }
}

}  // namespace Platform
