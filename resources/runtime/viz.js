// Web runtime of the exported pages (placeholder until the runtime lands).
function KvIni(options) {}
function RmAds() {}
