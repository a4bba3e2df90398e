/*
 * Maps host kinds to maker functions in one shared table and runs the stored maker anew for each
 * skin asked for.
 */
#include "skins/SkinRegistry.h"

#include "skins/Skin.h"
#include "utils/log/Log.h"

#include <QHash>

namespace {
QHash<QString, SkinRegistry::Maker>& table()
{
    // Built at the first call, so registrations during static initialisation find it ready.
    static QHash<QString, SkinRegistry::Maker> makers;
    return makers;
}
} // namespace

void SkinRegistry::registerSkin(const QString& hostKind, Maker maker)
{
    table().insert(hostKind, std::move(maker));
}

bool SkinRegistry::has(const QString& hostKind)
{
    return table().contains(hostKind);
}

std::unique_ptr<Skin> SkinRegistry::create(const QString& hostKind)
{
    const auto it = table().constFind(hostKind);
    // An empty maker counts as missing here, though has() reports it.
    if (it == table().constEnd() || !*it) {
        Log::log(QStringLiteral("SkinRegistry > no skin for ") + hostKind, LogCategory::INFO | LogCategory::WARNING);
        return nullptr;
    }
    return (*it)();
}
