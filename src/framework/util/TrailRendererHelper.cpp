/*
 * Awake must save the trail's time before enabling or disabling sets it to -1, since Restore puts
 * that saved value back at the end of the frame.
 */
#include "framework/util/TrailRendererHelper.h"

#include "engine/GameObject.h"

void TrailRendererHelper::Awake() {
    mTrail = GetComponent<Engine::TrailRenderer>();
    if (mTrail) mTime = mTrail->time();
}

void TrailRendererHelper::OnEnable() {
    if (!mTrail) return;
    mTrail->Clear();
    mTrail->SetTime(-1);
    StartCoroutine(Restore());
}

void TrailRendererHelper::OnDisable() {
    if (mTrail) mTrail->SetTime(-1);
}

Engine::Routine TrailRendererHelper::Restore() {
    if (mTrail) mTrail->SetTime(-1);
    co_await Engine::WaitForEndOfFrame();
    if (mTrail) mTrail->SetTime(mTime);
}
