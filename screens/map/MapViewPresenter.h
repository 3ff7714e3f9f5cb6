#pragma once
#include "screens/framework/ViewPresenterMono.h"
#include "screens/map/MapView.h"

/// The map selection's logic: choosing and buying a map, choosing the game
/// mode of the chosen map (which also decides whether the police joins the
/// traffic), and starting the run on the map's driving scene.
class MapViewPresenter : public ViewPresenterMono<MapViewPresenter, MapView> {
public:
    /// Opens the screen, writes the coins and clears the session's police
    /// flag: only a mode choice made during this visit sets it again.
    void ShowPanel() override;
    /// Closes the screen and the promotion pop-up beside it.
    void HidePanel() override;
    void Execute(ViewEvent ve, const ViewPayload& o) override;

    /// The map page: coins, each map's lock button and price, and the map
    /// frame on the current map.
    void ShowScene();
    /// The mode page with the player's three mode records, and the mode
    /// frame on the current map's mode.
    void ShowType();
    /// Writes the player's coins (after a reward, say).
    void UpdateCoins();

    /// Makes map i current unless it is locked ("UnLocked" is shown then).
    void SelectedMap(int i);
    /// Sets the current map's mode; 0 also brings the police in.
    void SelectedType(int i);
    /// Buys map i for its price, or shows "NOT Enough Coins".
    void UnLockedMap(int i);
    /// Loads the current map's driving scene.
    void LoadScene();

private:
    static void Tip(const char* text);
};
