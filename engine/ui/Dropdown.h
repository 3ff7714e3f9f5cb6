#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// A drop-down list: shows the chosen option's text in captionText; a click
/// opens the list of options over everything else, a click on an option
/// chooses it and closes the list, a click anywhere else just closes it.
/// onValueChanged runs only when the value really changes.
///
/// The open list is a separate root object "Dropdown List" with its own
/// canvas (sortingOrder 30000 above the drop-down's canvas): a full-screen
/// transparent "Blocker", then "List" hanging below the drop-down (above it
/// when there is no room below) with one "Item N" per option, each holding
/// an "Item Label" text.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        /// Optional picture name shown with the option.
        std::string image;
    };

    std::vector<OptionData> options;
    /// Shows the chosen option's text; may be left empty.
    Weak<Text> captionText;
    /// Shows the chosen option's picture; may be left empty.
    Weak<Image> captionImage;
    /// Called with the new index after each real change. Assigning a fresh
    /// UiEvent drops every listener the content attached.
    UiEvent<int> onValueChanged;

    // Look of the open list.
    /// Height of one option in reference units; 0 uses the drop-down's own height.
    float itemHeight = 0;
    Color listColor = Color::white();
    Color itemColor = Color::white();
    Color selectedItemColor{0.8f, 0.8f, 0.8f, 1};
    Color itemTextColor{50.0f / 255, 50.0f / 255, 50.0f / 255, 1};
    /// 0 takes the caption's font size (or 14).
    int itemFontSize = 0;
    std::string listSprite;
    std::string itemSprite;

    int value() const { return value_; }
    /// Chooses an option (clamped to the list); notifies only on a change.
    /// With no options nothing changes.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& texts);
    /// Empties the list; the value goes back to 0 without a notification.
    void ClearOptions();
    /// Writes the chosen option to the caption.
    void RefreshShownValue();

    /// Opens the list (nothing happens when it is open, the drop-down is not
    /// interactable or has no options).
    void Show();
    /// Closes the list if it is open.
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    /// The open list's root object, or null.
    GameObject* listObject() const { return list_.get(); }
    /// Chooses option index exactly as a click on it in the open list would
    /// (notifying on a change) and closes the list; false for an index
    /// outside the options, which changes nothing.
    bool Pick(int index);

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    int Clamp(int v) const;
    int value_ = 0;
    Weak<GameObject> list_;
};

}  // namespace engine
