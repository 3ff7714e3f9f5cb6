#include "host/GameManager.h"

void GameManager::SetPackage(const std::string& pn) {
    packageName_ = pn;
}

const std::string& GameManager::PackageName() {
    return packageName_;
}

void GameManager::ResetForTests() {
    packageName_ = "test";
}
