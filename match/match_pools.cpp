// The pool table's names and paths.
#include "match/match_pools.h"

#include "data/asset_path_tool.h"

namespace hw {

std::string PoolFieldName(const MatchPoolEntry& entry) { return "m_p" + std::string(entry.name) + "Pool"; }

std::string PoolPath(const MatchPoolEntry& entry) {
  return entry.fixedPath.empty() ? AssetPathTool::GetProjectilePath(entry.name) : std::string(entry.fixedPath);
}

}  // namespace hw
