/*
 * Answers the view's Game3 event by opening the download for game3.
 */
#include "screens/popups/PopularizeViewPresenter.h"

#include "host/GameDownload.h"
#include "host/GameManager.h"

void PopularizeViewPresenter::Execute(ViewEvent ve, const ViewPayload& o) {
    if (ve == ViewEvent::Game3) GameManager::OpenDownload(GameDownload::game3);
}
