/*
 * Makes each service's backend behind the common interface; the caller owns it, but not the
 * connection.
 */
#pragma once

#include "cloud/CloudBackend.h"
#include "cloud/CloudErrors.h"
#include "cloud/QVCloudConnection.h"

#include <memory>

namespace cloud {

std::unique_ptr<CloudBackend> MakeGoogleBackend(QVCloudConnection& auth);
std::unique_ptr<CloudBackend> MakeGraphBackend(QVCloudConnection& connection);

} // namespace cloud
