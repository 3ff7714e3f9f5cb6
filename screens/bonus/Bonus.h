#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

/// The garage's prize reel. A spin scrolls a closed strip of prize pictures
/// to the left, fast at first and slowing down, for 7 to 10 seconds; then the
/// picture nearest the pointer is lifted onto it, enlarged, held and put back.
/// The prize it shows is paid as it is picked: its coins and tickets go into
/// the profile, saved at once.
class Bonus : public engine::Component {
public:
    /// What one picture of the strip pays.
    struct Prize {
        int coins = 0;
        int tickets = 0;
    };

    /// Left limit of the strip, in the strip's local units.
    static constexpr float StripLeft = -477;
    /// The award's length in seconds.
    static constexpr float AwardSeconds = 5;

    /// The panel's close and start buttons; not clickable during a turn.
    engine::Weak<engine::Button> btnBonusBack;
    engine::Weak<engine::Button> btnBonusStart;
    /// The prize pictures in strip order, all as wide as the first.
    std::vector<engine::Weak<engine::Image>> imgBonus;
    /// The fixed pointer; its parent is the reel's container.
    engine::Weak<engine::Image> check;
    /// Speed of a spin over its length (0 to 1): above 1 moves, 1 stands still.
    std::function<float(float)> ac;
    /// Half the award's enlargement over its first two seconds (0 to 1).
    std::function<float(float)> ac2;
    float minx = StripLeft;
    /// What each picture pays, in strip order (a picture beyond it pays nothing).
    std::vector<Prize> prizes;
    /// Told after a prize has been paid, so the screen can show the new counts.
    std::function<void(const Prize&)> onPaid;
    /// A spin or its award is running.
    bool isStart = false;

    /// True while no turn is running.
    bool IsOK() const { return !isStart; }

    /// The start button: takes one ticket from the player and starts a spin.
    /// Nothing is taken while a turn runs or when no ticket is held (false).
    bool StartWithTicket();
    /// Starts a spin unless a turn is running.
    void StartBonusGame();
    /// Pays and awards the picture nearest the pointer.
    void Check();
    /// Pays picture i's prize into the profile and saves it.
    void Pay(int i);
    /// Starts the award of picture rct.
    void ShowAward(engine::Image* rct);
    /// Hides the reel's container when no turn is running.
    void BackBonusGame();

    /// The index of the picture nearest the pointer (the first on a tie), or -1.
    int NearestPrize() const;
    /// Moves the pictures left by dx and closes the strip again on the right.
    void Scroll(float dx);

    /// A turn cut short by the panel going away ends at once, its picture put
    /// back, so the reel never stays locked.
    void OnDisable() override;

private:
    engine::Coroutine StartGame();
    engine::Coroutine Award(engine::Weak<engine::Image> rct);
    void EndTurn();

    // The picture being awarded and where it came from.
    engine::Weak<engine::Image> awarded_;
    engine::Vec3 home_;
};
