#pragma once

class Counter
{
public:
    Counter() : m_value( 0 ) {};
    int Value() const { return m_value; };
    void Reset()
    {
        if ( m_value != 0 ) {
            for ( int i = 0; i < 3; ++i ) { m_history[ i ] = 0; }
            m_value = 0;
        }
    };
    void Add( int amount ) { m_value += amount; };

private:
    int m_value;
    int m_history[3];
};

// The next class is not read: the import takes the first class only.
class Other
{
    int m_other;
};
