/*
 * Vector2 declares operators, a friend and a qualified constructor; its base std::array< double, 2
 * > imports as std::array< double >.
 */
#pragma once

class Vector2 : public std::array< double, 2 >
{
public:
    Vector2 operator+( const Vector2& other ) const;
    Vector2& operator=( const Vector2 &other );
    bool operator==( const Vector2& other ) const;
    double operator[]( int index ) const;
    friend std::ostream& operator<<( std::ostream& out, const Vector2& v );
    Vector2::Vector2( double x, double y );
};
