#pragma once
#include "screens/framework/ViewMono.h"

/// The promotion pop-up the map screen shows beside its mode choice. Unlike
/// the other views it handles its buttons without waiting for a listener:
/// closing it works even before the presenter has subscribed.
class PopularizeView : public ViewMono {
public:
    static constexpr const char* btnClose = "btnClose";
    static constexpr const char* btnGame3 = "btnGame3";

    /// Starts up, then adds the presenter.
    void Awake() override;
    /// "btnClose" closes the pop-up, "btnGame3" raises Game3; every click clicks.
    bool HandButton(engine::GameObject* btn) override;
};
