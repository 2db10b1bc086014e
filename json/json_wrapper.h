#pragma once

namespace korvane::json {

class JsonWrapper;

}  // namespace korvane::json
