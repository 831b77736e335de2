/*
 * A class header fed to the header import as a seed: braces sit inside comments and an inline
 * body, beside template, pure virtual, operator and enum members.
 */
#pragma once
/* { a comment with braces } */
class Fwd;
template<class T>
class Box : public Base<T>, protected Other // { }
{
    static int s_count;
    T m_items[8];
public:
    virtual void Draw( CDC *pDC ) const = 0;
    Box& operator=( const Box& other );
    int Size() const { if ( m_n ) { return m_n; } return 0; };
protected:
    enum Mode { A, B };
};
