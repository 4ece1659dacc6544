// module input
