// The pool table's names and paths.
#include "match/match_pools.h"

#include "data/asset_path_tool.h"

namespace hw {

std::string PoolFieldName(const MatchPoolSpec& spec) { return "m_p" + std::string(spec.name) + "Pool"; }

std::string PoolPath(const MatchPoolSpec& spec) {
  return spec.fixedPath.empty() ? AssetPathTool::GetProjectilePath(spec.name) : std::string(spec.fixedPath);
}

}  // namespace hw
