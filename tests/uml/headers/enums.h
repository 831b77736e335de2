/*
 * Lamp nests enums and a struct, imported as attributes; GlobalMode before it isn't imported.
 */
#pragma once

enum GlobalMode { Off, On };

class Lamp
{
public:
    enum Mode { Dark, Dim, Bright };
    enum class Colour : unsigned char
    {
        Red,
        Green
    };
    struct Rgb { int r; int g; int b; };

    void SetMode( Mode mode );
    Mode GetMode() const;

private:
    Mode m_mode;
};
