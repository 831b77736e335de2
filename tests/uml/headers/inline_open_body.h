/*
 * Gauge's inline body ends with "}" alone, so its import fails.
 */
#pragma once

class Gauge
{
public:
    int Get() const { return m_level; }
private:
    int m_level;
};
