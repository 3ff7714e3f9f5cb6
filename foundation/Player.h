#pragma once
#include <string>

/// The player's profile: balances, best scores and the last daily sign-in.
/// Every field is mirrored in the engine's own store and read back once, when
/// the profile is created at boot. Screens read the fields directly and change
/// them only through the setters, which write the key at once; only the coin
/// balance is also saved to disk before its setter returns.
class Player {
public:
    static constexpr const char* STR_COINS = "STR_COINS";
    static constexpr const char* STR_SGIN = "STR_SGIN";
    static constexpr const char* STR_TICKETS = "STR_TICKETS";
    static constexpr const char* STR_YEAR = "STR_YEAR";
    static constexpr const char* STR_MOU = "STR_MOU";
    static constexpr const char* STR_DAY = "STR_DAY";
    static constexpr const char* STR_HOU = "STR_HOU";
    static constexpr const char* STR_MIN = "STR_MIN";
    static constexpr const char* STR_SCE = "STR_SCE";
    /// Days of the sign-in calendar: the most claims there can be.
    static constexpr int SignDays = 4;
    /// Followed by the game mode (0, 1, 2) in decimal.
    static constexpr const char* STR_TYPESCORE = "STR_TYPESCORE";

    /// Reads every key from the store, defaults where a key is absent.
    Player();

    int coins;
    int tickets;
    /// Daily sign-in rewards claimed so far.
    int signDay;
    // The moment of the last sign-in. The default, 31 May 2017 15:17:00, lies
    // in the past of any real clock, so the first sign-in is always due.
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
    /// Best scores of the modes One, Two and Timer.
    int score0;
    int score1;
    int score2;
    /// Level shown by the level content switcher; not persisted.
    int curLevel;

    int Coins() const { return coins; }
    /// Writes the balance and saves the store to disk before returning.
    void SetCoins(int value);
    int Tickets() const { return tickets; }
    void SetTickets(int value);
    int SignDay() const { return signDay; }
    void SetSignDay(int value);
    int Year() const { return year; }
    void SetYear(int value);
    int Month() const { return month; }
    void SetMonth(int value);
    int Day() const { return day; }
    void SetDay(int value);
    int Hour() const { return hour; }
    void SetHour(int value);
    int Minute() const { return minute; }
    void SetMinute(int value);
    int Second() const { return second; }
    void SetSecond(int value);
    int Score0() const { return score0; }
    void SetScore0(int value);
    int Score1() const { return score1; }
    void SetScore1(int value);
    int Score2() const { return score2; }
    void SetScore2(int value);

    /// The best-score key of a mode: "STR_TYPESCORE" followed by the mode.
    static std::string ScoreKey(int mode);
};
