#pragma once

/// The rear-view mirror inset of the run's car while a screen covers the
/// road. The mirror setting still decides whether the mirror is there at all;
/// a covered mirror only stops drawing, so the pause screen, the crash panel
/// and the results never show the road through or beside them.
class RunMirror {
public:
    /// Stops (true) or resumes (false) drawing the mirror of the current run.
    static void SetCovered(bool covered);
};
