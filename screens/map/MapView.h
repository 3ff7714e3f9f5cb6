#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "screens/framework/ViewMono.h"

/// The map selection over the garage: a map page with the two maps (and the
/// lock buttons that buy them) and a mode page with the four game modes and
/// the records of the scored ones.
class MapView : public ViewMono {
public:
    static constexpr const char* btnMap = "btnMap";
    static constexpr const char* btnMap0 = "btnMap0";
    static constexpr const char* btnMap1 = "btnMap1";
    static constexpr const char* btnLocked = "btnLocked";
    static constexpr const char* btnLocked0 = "btnLocked0";
    static constexpr const char* btnLocked1 = "btnLocked1";
    static constexpr const char* btnNext = "btnNext";
    static constexpr const char* btnType = "btnType";
    static constexpr const char* btnType0 = "btnType0";
    static constexpr const char* btnType1 = "btnType1";
    static constexpr const char* btnType2 = "btnType2";
    static constexpr const char* btnType3 = "btnType3";
    static constexpr const char* btnBack1 = "btnBack1";
    static constexpr const char* btnPlay = "btnPlay";
    static constexpr const char* btnBack = "btnBack";
    static constexpr const char* btnGetFree = "btnGetFree";
    static constexpr const char* imgScene = "imgScene";
    static constexpr const char* imgType = "imgType";
    static constexpr const char* imgMapbg = "imgMapbg";
    static constexpr const char* imgMapbg2 = "imgMapbg2";
    static constexpr const char* txtPlayerCoin = "txtPlayerCoin";
    static constexpr const char* txtMapPrice = "txtMapPrice";
    static constexpr const char* txtTypeScore = "txtTypeScore";

    /// The garage's car display, hidden while the map selection is open.
    engine::Weak<engine::GameObject> carContatiner;

    /// Starts up, then adds the presenter.
    void Awake() override;
    bool HandButton(engine::GameObject* btn) override;
    void ShowPanel() override;
    void HidePanel() override;

    void ShowImgScene();
    void ShowImgType();
    /// Moves the map highlight onto "btnMap" + i.
    void SetMapBgPos(int i);
    /// Moves the mode highlight onto "btnType" + i.
    void SetMapBg2Pos(int i);
    void UpdatePlayCoins(int coins);
    /// Shows "btnLocked" + id exactly while b (the map is locked).
    void UpdateImgLocked(int id, bool b);
    void UpdateTextPrice(int id, int price);
    void UpdateTextScore(int id, int score);

private:
    void SetCarDisplay(bool shown);
    void MoveOnto(const char* highlight, const std::string& button);
};
