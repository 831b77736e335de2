class Broken
{
    int m_a; /* this comment is never closed
    int m_b;
};
